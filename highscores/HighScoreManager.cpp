#include "highscores/HighScoreManager.h"

#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "highscores/NrbfReader.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileLock.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace General::Score {

namespace {

using FileState = FileManagement::FileState;
using HighScore = HighScoreManager::HighScore;

constexpr auto KEPT_ENTRIES = static_cast<size_t>(Quillfen::Constants::MAX_HIGHSCORES);

// True the first time for each path in this run: a file that cannot be saved
// or read usually stays so, and the player needs to hear it once, not after
// every game.
bool FirstTimeFor(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::lock_guard<std::mutex> lock(mutex);
    return told.insert(path).second;
}

void WarnSaveFailedOnce(const std::string& path) {
    if (!FirstTimeFor("save " + path)) return;
    const std::string why =
        Engine::AtomicFile::IsRegularOrMissing(path) ? "" : " (something that is not a file has its name)";
    Engine::Log::Warning("The high-score table could not be saved to '" + path + "'" + why +
                         "; results are kept for this run only.");
}

void WarnUnreadableOnce(const std::string& path) {
    if (!FirstTimeFor("read " + path)) return;
    Engine::Log::Warning("The high-score table '" + path +
                         "' cannot be read and stays as it is; no result is saved over it this run.");
}

// The longest start of the date that the file's reader takes, ending on a
// whole UTF-8 character.
void FitDate(std::optional<std::string>& date) {
    const auto limit = static_cast<size_t>(NrbfReader::MAX_STRING_BYTES);
    if (!date || date->size() <= limit) return;
    const auto continues = [&](size_t at) {
        return (static_cast<unsigned char>((*date)[at]) & 0xC0) == 0x80;
    };
    size_t end = limit;
    while (end > limit - 3 && continues(end)) --end;
    // Not UTF-8 there: no character to keep whole.
    if (continues(end)) end = limit;
    date->resize(end);
}

bool HigherFirst(const HighScore& a, const HighScore& b) { return a.Score > b.Score; }

// The best `count`, highest first, equal scores in their order. The last
// entry given is the last of its score after sorting, so it made the cut
// when no more than `count` entries score as much as it does.
std::vector<HighScore> Best(std::vector<HighScore> entries, size_t count, bool& lastKept) {
    lastKept = !entries.empty() &&
               static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const HighScore& entry) {
                   return entry.Score >= entries.back().Score;
               })) <= count;
    std::stable_sort(entries.begin(), entries.end(), HigherFirst);
    if (entries.size() > count) entries.resize(count);
    return entries;
}

// The entries of `list` that `stored` does not account for, in the list's
// order; of equal entries, the ones past the stored count.
std::vector<HighScore> AddedSince(const std::vector<HighScore>& stored, const std::vector<HighScore>& list) {
    std::vector<bool> matched(stored.size(), false);
    std::vector<HighScore> added;
    for (const HighScore& entry : list) {
        size_t i = 0;
        while (i < stored.size() && (matched[i] || !(stored[i] == entry))) ++i;
        if (i < stored.size())
            matched[i] = true;
        else
            added.push_back(entry);
    }
    return added;
}

} // namespace

HighScoreManager::HighScoreManager(std::string directoryPath, std::string fileName, Access access)
    : _directoryPath(std::move(directoryPath)), _fileName(std::move(fileName)), _access(access) {
    LoadScores();
}

std::string HighScoreManager::FilePath() const { return FileManagement::JoinPath(_directoryPath, _fileName); }

void HighScoreManager::LoadScores() {
    _scoreList = {};
    _stored.clear();
    const std::string path = FilePath();
    if (path.empty()) return;
    if (_access == Access::ReadWrite) Engine::AtomicFile::RemoveStaleTemporaries(path);
    FileManagement::StoredTable stored = FileManagement::ReadTable(path, KEPT_ENTRIES);
    if (stored.State == FileState::Unreadable) {
        // Under the lock, and read again: another game may have replaced it just now.
        std::optional<Engine::FileLock> lock;
        if (_access == Access::ReadWrite) lock.emplace(_directoryPath);
        bool keptAside = false;
        stored.List = ReadKeepingAside(lock && lock->Held(), keptAside).value_or(HighScoreList{});
    }
    _scoreList = std::move(stored.List);
    _stored = _scoreList.Scores;
}

std::optional<HighScoreManager::HighScoreList> HighScoreManager::ReadKeepingAside(bool mayKeepAside,
                                                                                  bool& keptAside) const {
    keptAside = false;
    const std::string path = FilePath();
    FileManagement::StoredTable stored = FileManagement::ReadTable(path, KEPT_ENTRIES);
    if (stored.State != FileState::Unreadable) return std::move(stored.List);
    const std::string aside = mayKeepAside ? FileManagement::KeepAside(path) : std::string();
    if (aside.empty()) {
        WarnUnreadableOnce(path);
        return std::nullopt;
    }
    keptAside = true;
    Engine::Log::Warning("The high-score table '" + path + "' cannot be read; it is kept as '" + aside +
                         "' and a new table starts.");
    return HighScoreList{};
}

void HighScoreManager::AddScore(std::string date, int32_t score) {
    _scoreList.Scores.emplace_back(std::move(date), score);
}

void HighScoreManager::SortScores() {
    std::stable_sort(_scoreList.Scores.begin(), _scoreList.Scores.end(), HigherFirst);
}

bool HighScoreManager::SaveHighest(int count) {
    bool lastKept = false;
    return Save(count, lastKept);
}

bool HighScoreManager::SaveResult(std::string date, int32_t score, int count) {
    AddScore(std::move(date), score);
    bool lastKept = false;
    return Save(count, lastKept) && lastKept;
}

bool HighScoreManager::Save(int count, bool& lastKept) {
    lastKept = false;
    if (count <= 0) return false;
    const auto keep = static_cast<size_t>(count);
    for (HighScore& entry : _scoreList.Scores) FitDate(entry.Date);
    const std::string path = FilePath();
    // Without a folder, or into a read-only one, nothing is saved, which the data folder has said already.
    if (path.empty() || _access == Access::ReadOnly) {
        _scoreList.Scores = Best(std::move(_scoreList.Scores), keep, lastKept);
        return false;
    }

    // Read, merged and replaced under the folder's lock, so that another
    // game's save neither comes in between nor is overwritten.
    std::error_code error;
    std::filesystem::create_directories(_directoryPath, error);
    const Engine::FileLock lock(_directoryPath);
    bool keptAside = false;
    std::optional<HighScoreList> now = lock.Held() ? ReadKeepingAside(true, keptAside) : std::nullopt;
    if (!now) {
        _scoreList.Scores = Best(std::move(_scoreList.Scores), keep, lastKept);
        if (!lock.Held()) WarnSaveFailedOnce(path);
        return false;
    }
    // The file's results went aside with it: every result known here is written anew.
    if (keptAside) _stored.clear();
    const std::vector<HighScore> inFile = now->Scores;
    std::vector<HighScore> merged = std::move(now->Scores);
    for (HighScore& entry : AddedSince(_stored, _scoreList.Scores)) merged.push_back(std::move(entry));
    _scoreList.Scores = Best(std::move(merged), keep, lastKept);
    if (FileManagement::SaveObject(_scoreList, _directoryPath, _fileName)) {
        _stored = _scoreList.Scores;
        return true;
    }
    _stored = inFile;
    WarnSaveFailedOnce(path);
    return false;
}

} // namespace General::Score
