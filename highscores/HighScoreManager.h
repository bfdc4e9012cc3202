#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace General::Score {

// The ten best results, kept in memory and in the high-score file.
//
// The list is loaded when the manager is made. Copies of the game running at
// once share the file: a save takes the lock of the file's folder, reads the
// file again and writes the best of what it holds and of the results this
// manager added since it last read or wrote it. So no result is lost to
// another game's save; a manager only sees the other games' results when it
// saves or loads again.
//
// A file that cannot be read is never written over: a manager that may write
// keeps it aside (FileManagement::KeepAside), says so once, and starts a new
// table.
class HighScoreManager {
public:
    // One result. The date is display text the store never interprets; a file
    // may hold an entry without one (none).
    struct HighScore {
        std::optional<std::string> Date;
        int32_t Score = 0;

        HighScore() = default;
        HighScore(std::optional<std::string> date, int32_t score) : Date(std::move(date)), Score(score) {}

        // The date as text, empty when there is none.
        std::string DateText() const { return Date.value_or(std::string()); }
        bool operator==(const HighScore&) const = default;
    };

    // The object stored in the file.
    struct HighScoreList {
        std::vector<HighScore> Scores;

        bool operator==(const HighScoreList&) const = default;
    };

    // ReadOnly: for a folder that takes no new files; the file is read and
    // nothing in the folder is changed.
    enum class Access {
        ReadWrite,
        ReadOnly
    };

    // Stores all three and loads the list.
    HighScoreManager(std::string directoryPath, std::string fileName, Access access = Access::ReadWrite);

    // Reads the file; a missing or unreadable one, or an empty folder (no data
    // folder), gives an empty list. Keeps the table's worth of entries
    // (Quillfen::Constants::MAX_HIGHSCORES), the best, in the file's order.
    void LoadScores();
    // Appends a result at the end; neither sorts nor saves.
    void AddScore(std::string date, int32_t score);
    // Highest score first; equal scores keep their order.
    void SortScores();
    // For a count above 0: merges the file as it is now with the results added
    // since the last load or save (of equal scores the stored ones first),
    // sorts, keeps the first count entries, writes the file and makes that the
    // list. Does nothing at all for 0 or less. A date longer than the file
    // holds (NrbfReader::MAX_STRING_BYTES) is cut to fit, on a character
    // boundary. A failed write is logged once per file and run, and the list
    // in memory is the merged one all the same. True when the file was
    // written; read-only it never is, and nothing is said.
    bool SaveHighest(int count);
    // Adds a result and saves as SaveHighest does; true when the file was
    // written with this result in it (one below the stored best is not).
    bool SaveResult(std::string date, int32_t score, int count);

    // The live list (not a copy).
    std::vector<HighScore>& Scores() { return _scoreList.Scores; }
    const std::vector<HighScore>& Scores() const { return _scoreList.Scores; }

private:
    std::string FilePath() const;
    // The table in the file. One that cannot be read is kept aside first when
    // that is allowed (keptAside tells), and then reads as an empty table;
    // none when it stays where it is.
    std::optional<HighScoreList> ReadKeepingAside(bool mayKeepAside, bool& keptAside) const;
    // Merges, sorts, cuts and writes; lastKept tells whether the last result
    // added made the cut.
    bool Save(int count, bool& lastKept);

    HighScoreList _scoreList;
    // What the file held when it was last read or written: the results added
    // since are the rest of _scoreList.
    std::vector<HighScore> _stored;
    std::string _directoryPath;
    std::string _fileName;
    Access _access;
};

} // namespace General::Score
