#pragma once

#include "highscores/HighScoreManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Replay {

// The replays of the high-score table's entries, one file each in the
// replays/ folder beside the table. An entry's file is named after its date and
// score (and, for entries alike in both, its place among them), so the table
// alone says which files belong: after every save the folder keeps exactly
// those, and a result that left the table takes its replay with it. Files are
// written as the table is: a temporary file, flushed, renamed over.
class ReplayBoard {
public:
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".qfr";

    using Entries = std::vector<General::Score::HighScoreManager::HighScore>;

    // The replays folder of a data folder.
    static std::string FolderOf(const std::string& dataFolder);
    // The file name of each entry, in the table's order.
    static std::vector<std::string> NamesOf(const Entries& table);
    // The file name of the entry just added with this date and score: the last of its kind.
    static std::string NameOfNewest(const Entries& table, std::string_view date, int32_t score);

    // Under the data folder's lock, with the table as the file holds it then
    // (another copy of the game may have saved since): writes the replay of
    // the entry just saved with this date and score (none when `bytes` is
    // empty or the entry is no longer there) and removes every replay the
    // table does not name. False when the replay could not be written.
    static bool Keep(const std::string& dataFolder, std::string_view date, int32_t score,
                     std::string_view bytes);
    // Removes the replays the table does not name; how many went.
    static size_t Prune(const std::string& dataFolder, const Entries& table);
    // The table in the data folder's file (empty when there is none); none
    // when it cannot be read, and then no replay is judged by it.
    static std::optional<Entries> StoredTable(const std::string& dataFolder);
};

} // namespace Quillfen::Replay
