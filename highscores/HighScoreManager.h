#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace General::Score {

// The ten best results, kept in memory and in the high-score file.
//
// The list is loaded once, when the manager is made; two managers on the same
// file do not see each other's changes until they are made again.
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

    // ReadOnly: for a folder that takes no new files, or a reader that must not
    // change the folder; the file is read and never written.
    enum class Access { ReadWrite, ReadOnly };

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
    // For a count above 0: sorts, keeps the first count entries and writes the
    // file. Does nothing at all for 0 or less. A date longer than the file
    // holds (NrbfReader::MAX_STRING_BYTES) is cut to fit, on a character
    // boundary, in the list too. A failed write is logged once per file and
    // run; the list in memory stays as it is. True when the file was written;
    // read-only, it never is, and nothing is said.
    bool SaveHighest(int count);

    // The live list (not a copy).
    std::vector<HighScore>& Scores() { return _scoreList.Scores; }
    const std::vector<HighScore>& Scores() const { return _scoreList.Scores; }

private:
    HighScoreList _scoreList;
    std::string _directoryPath;
    std::string _fileName;
    Access _access;
};

} // namespace General::Score
