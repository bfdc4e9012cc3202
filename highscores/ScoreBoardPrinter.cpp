/*
 * Loads the table through a HighScoreManager, sorts that copy in memory and writes its best rows
 * to the given stream.
 */
#include "highscores/ScoreBoardPrinter.h"

#include "core/Constants.h"
#include "highscores/HighScoreManager.h"

#include <algorithm>

namespace General::Score {

int ScoreBoardPrinter::Print(std::ostream& out, const std::string& directoryPath) {
    HighScoreManager manager(directoryPath, Quillfen::Constants::HIGHSCORES_FILE_NAME);
    // Loading keeps the file's order, so without this sort the ranks below would follow storage
    // order.
    manager.SortScores();
    const auto& scores = manager.Scores();
    const int rows = static_cast<int>(std::min<size_t>(scores.size(), Quillfen::Constants::MAX_HIGHSCORES));
    if (rows == 0) out << NO_SCORES << '\n';
    for (int i = 0; i < rows; ++i) {
        const auto& entry = scores[static_cast<size_t>(i)];
        out << (i + 1) << '\t' << entry.DateText() << '\t' << entry.Score << '\n';
    }
    return rows;
}

} // namespace General::Score
