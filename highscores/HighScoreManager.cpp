#include "highscores/HighScoreManager.h"

#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "highscores/NrbfReader.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace General::Score {

namespace {

// Once per file and run: a file that cannot be saved usually stays so, and
// the player needs to hear it once, not after every game.
void WarnSaveFailedOnce(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!warned.insert(path).second) return;
    }
    const std::string why =
        Engine::AtomicFile::IsRegularOrMissing(path) ? "" : " (something that is not a file has its name)";
    Engine::Log::Warning("The high-score table could not be saved to '" + path + "'" + why +
                         "; results are kept for this run only.");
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

} // namespace

HighScoreManager::HighScoreManager(std::string directoryPath, std::string fileName, Access access)
    : _directoryPath(std::move(directoryPath)), _fileName(std::move(fileName)), _access(access) {
    LoadScores();
}

void HighScoreManager::LoadScores() {
    std::optional<HighScoreList> loaded =
        FileManagement::LoadObject(FileManagement::JoinPath(_directoryPath, _fileName),
                                   static_cast<size_t>(Quillfen::Constants::MAX_HIGHSCORES));
    _scoreList = loaded ? std::move(*loaded) : HighScoreList{};
}

void HighScoreManager::AddScore(std::string date, int32_t score) {
    _scoreList.Scores.emplace_back(std::move(date), score);
}

void HighScoreManager::SortScores() {
    std::stable_sort(_scoreList.Scores.begin(), _scoreList.Scores.end(),
                     [](const HighScore& a, const HighScore& b) { return a.Score > b.Score; });
}

bool HighScoreManager::SaveHighest(int count) {
    if (count <= 0) return false;
    SortScores();
    if (_scoreList.Scores.size() > static_cast<size_t>(count))
        _scoreList.Scores.resize(static_cast<size_t>(count));
    for (HighScore& entry : _scoreList.Scores) FitDate(entry.Date);
    // Without a folder, or into a read-only one, nothing is saved, which the data folder has said already.
    if (_directoryPath.empty() || _fileName.empty() || _access == Access::ReadOnly) return false;
    if (FileManagement::SaveObject(_scoreList, _directoryPath, _fileName)) return true;
    WarnSaveFailedOnce(FileManagement::JoinPath(_directoryPath, _fileName));
    return false;
}

} // namespace General::Score
