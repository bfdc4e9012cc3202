#pragma once

#include <ostream>
#include <string>

namespace General::Score {

// The stored table as text, for the command line: best first, at most ten
// rows, one per line: rank, a tab, the date text as stored, a tab, the score.
// An empty table (no file, or one that cannot be read) prints NO_SCORES.
class ScoreBoardPrinter {
public:
    static constexpr const char* NO_SCORES = "No scores yet.";

    // directoryPath is the folder that holds the high-score file (the game
    // passes Quillfen::Constants::DATA_PATH()). Returns the number of rows printed.
    static int Print(std::ostream& out, const std::string& directoryPath);
};

} // namespace General::Score
