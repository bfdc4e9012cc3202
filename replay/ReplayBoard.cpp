/*
 * Keeps a folder of replay files in step with the high-score table by deriving each file's name
 * from its entry. Keep runs the whole sequence: lock, read the stored table, write the new entry's
 * file, prune the rest. NamesOf and NameOfNewest must number alike entries the same way, or Prune
 * would delete the file Keep has just written.
 */
#include "replay/ReplayBoard.h"

#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileLock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Quillfen::Replay {

namespace {

// File names on disk depend on this result: after a change here, the next Prune would no longer
// recognize the replays already kept and would remove them.
uint64_t EntryHash(std::string_view date, int32_t score, int place) {
    uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
    };
    add(date);
    // The line breaks keep the numbers apart: without them score 12 at place 3 and score 1 at
    // place 23 would both add "123".
    add("\n" + std::to_string(score) + "\n" + std::to_string(place));
    return hash;
}

std::string FileName(std::string_view date, int32_t score, int place) {
    // The longest name takes 29 bytes: 11 for the lowest score, a dash, 16 hex digits and the
    // closing zero.
    char name[48];
    std::snprintf(name, sizeof name, "%d-%016llx", score,
                  static_cast<unsigned long long>(EntryHash(date, score, place)));
    return std::string(name) + ReplayBoard::EXTENSION;
}

bool Alike(const General::Score::HighScoreManager::HighScore& entry, std::string_view date, int32_t score) {
    return entry.Score == score && entry.DateText() == date;
}

} // namespace

std::string ReplayBoard::FolderOf(const std::string& dataFolder) {
    return dataFolder.empty() ? std::string() : (std::filesystem::path(dataFolder) / FOLDER).string();
}

std::vector<std::string> ReplayBoard::NamesOf(const Entries& table) {
    std::vector<std::string> names;
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string date = table[i].DateText();
        // Counts the alike entries ahead of this one, so three entries with the same date and
        // score get places 0, 1 and 2.
        const auto place =
            static_cast<int>(std::count_if(table.begin(), table.begin() + static_cast<long>(i),
                                           [&](const auto& e) { return Alike(e, date, table[i].Score); }));
        names.push_back(FileName(date, table[i].Score, place));
    }
    return names;
}

std::string ReplayBoard::NameOfNewest(const Entries& table, std::string_view date, int32_t score) {
    const auto alike =
        std::count_if(table.begin(), table.end(), [&](const auto& e) { return Alike(e, date, score); });
    // With three alike entries the newest has place 2, as NamesOf numbers the last of them. This
    // relies on a new entry standing after those it equals.
    return alike == 0 ? std::string() : FileName(date, score, static_cast<int>(alike - 1));
}

size_t ReplayBoard::Prune(const std::string& dataFolder, const Entries& table) {
    namespace fs = std::filesystem;
    const std::string folder = FolderOf(dataFolder);
    if (folder.empty()) return 0;
    const std::vector<std::string> names = NamesOf(table);
    size_t removed = 0;
    std::error_code error;
    // A folder that cannot be opened sets the error, and the loop ends before its first step.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Files with another extension, and anything that is not a regular file, stay where they
        // are.
        if (path.extension() != EXTENSION || !it->is_regular_file(error)) continue;
        if (std::find(names.begin(), names.end(), path.filename().string()) != names.end()) continue;
        // Kept apart from the loop's error, so one file that cannot be deleted does not stop the
        // others from being checked.
        std::error_code ignored;
        if (fs::remove(path, ignored)) ++removed;
    }
    return removed;
}

std::optional<ReplayBoard::Entries> ReplayBoard::StoredTable(const std::string& dataFolder) {
    using State = General::FileManagement::FileState;
    const std::string path = General::FileManagement::JoinPath(dataFolder, Constants::HIGHSCORES_FILE_NAME);
    if (path.empty()) return std::nullopt;
    auto stored = General::FileManagement::ReadTable(path, static_cast<size_t>(Constants::MAX_HIGHSCORES));
    // A missing file passes as an empty table, which names no replay, so a prune by it removes
    // them all.
    if (stored.State != State::Table && stored.State != State::Missing) return std::nullopt;
    return std::move(stored.List.Scores);
}

bool ReplayBoard::Keep(const std::string& dataFolder, std::string_view date, int32_t score,
                       std::string_view bytes) {
    const std::string folder = FolderOf(dataFolder);
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Held to the end of the function, so that the read, the write and the prune go by the same
    // table.
    const Engine::FileLock lock(dataFolder);
    // Without the lock another game may be saving: its replay is not ours to judge.
    if (!lock.Held()) return false;
    const std::optional<Entries> table = StoredTable(dataFolder);
    if (!table) return false;
    bool written = true;
    // An empty name means the entry has already left the table: nothing is written, the folder is
    // still pruned and the result is true.
    if (const std::string name = NameOfNewest(*table, date, score); !name.empty() && !bytes.empty()) {
        const std::string path = (std::filesystem::path(folder) / name).string();
        Engine::AtomicFile::RemoveStaleTemporaries(path);
        written = Engine::AtomicFile::Write(path, bytes);
    }
    Prune(dataFolder, *table);
    return written;
}

} // namespace Quillfen::Replay
