#pragma once

#include "highscores/HighScoreManager.h"
#include "highscores/NrbfReader.h"

#include <optional>
#include <string>

namespace General {

// The file work of the high-score store. Nothing here is logged.
//
// Saving is crash-safe: the stream goes to a temporary file in the same
// folder, which is flushed and then renamed over the old file. A failed save
// therefore leaves the previous file exactly as it was (and no temporary file
// behind) instead of an emptied or deleted one.
class FileManagement {
public:
    // Files larger than this are not high-score files and are not read.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;
    // Tables kept aside get the first free one of the file's name with ".bad",
    // ".bad.1", ... up to this many.
    static constexpr int MAX_KEPT_ASIDE = 1000;

    // What stands at the high-score file's path.
    enum class FileState {
        Missing,    // nothing (or no path): an empty table
        Table,      // a table that reads
        Unreadable, // a file, but not one the reader takes (damaged, cut short, too large)
        NotAFile,   // a folder, a pipe, ...: neither read nor replaced
    };

    struct StoredTable {
        FileState State = FileState::Missing;
        // Empty unless State is Table.
        Score::HighScoreManager::HighScoreList List;
    };

    // Writes the list as one stream to the folder (created if missing) and file.
    // Does nothing and returns false when either is empty, when the stream
    // would not load back as the same list (a date over the reader's limit, a
    // file over MAX_FILE_BYTES), or when the write fails.
    static bool SaveObject(const Score::HighScoreManager::HighScoreList& saveable,
                           const std::string& directoryPath, const std::string& fileName);
    // What the path holds. keep: at most that many entries, the best (see NrbfReader::Decode).
    static StoredTable ReadTable(const std::string& filePath, size_t keep = Score::NrbfReader::KEEP_ALL);
    // The list stored at the path, or none when there is no file or it cannot be read.
    static std::optional<Score::HighScoreManager::HighScoreList>
    LoadObject(const std::string& filePath, size_t keep = Score::NrbfReader::KEEP_ALL);
    // Renames the file to the first free name for a table kept aside, never
    // over another file; returns that name, or empty when it could not.
    static std::string KeepAside(const std::string& filePath);

    // The folder and file name joined with the path separator; empty when either
    // is empty (no folder means no file, not a file in the working folder).
    static std::string JoinPath(const std::string& directoryPath, const std::string& fileName);
};

} // namespace General
