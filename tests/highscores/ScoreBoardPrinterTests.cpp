/*
 * Checks the text of the printed score table. The tests store an entry list as highscores.dat in a
 * temporary folder, print that folder into a string stream, and compare both the returned row
 * count and the exact output.
 */
#include "HighScoreTestSupport.h"
#include "highscores/NrbfWriter.h"
#include "highscores/ScoreBoardPrinter.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

using General::Score::NrbfWriter;
using General::Score::ScoreBoardPrinter;
using namespace HighScoreTests;

TEST(HighScoreBoardPrinter, PrintsBestFirstAtMostTenRowsWithDatesAsStored) {
    TemporaryFolder folder;
    EntryList list;
    // Fourteen entries are stored out of order. The two scores of 110 keep their stored order, so
    // day 11 comes before the dated one, and the cut after ten rows drops the scores 30 down to 0.
    for (int32_t i = 0; i < 12; ++i) list.Scores.emplace_back("day " + std::to_string(i), i * 10);
    Entry undated;
    undated.Score = 115;
    list.Scores.push_back(undated);
    list.Scores.emplace_back("14.03.2024 17:05 ✓", 110);
    WriteWholeFile(folder.File("highscores.dat"), NrbfWriter::Write(list));

    std::ostringstream out;
    EXPECT_EQ(ScoreBoardPrinter::Print(out, folder.Path()), 10);
    EXPECT_EQ(out.str(), "1\t\t115\n"
                         "2\tday 11\t110\n"
                         "3\t14.03.2024 17:05 ✓\t110\n"
                         "4\tday 10\t100\n"
                         "5\tday 9\t90\n"
                         "6\tday 8\t80\n"
                         "7\tday 7\t70\n"
                         "8\tday 6\t60\n"
                         "9\tday 5\t50\n"
                         "10\tday 4\t40\n");
}

TEST(HighScoreBoardPrinter, SaysThereAreNoScoresYetForAMissingOrEmptyTable) {
    TemporaryFolder folder;
    // The pass without a file has to come first, because both passes share one folder and the
    // second leaves a file in it.
    for (const std::optional<EntryList>& stored :
         {std::optional<EntryList>(), std::optional<EntryList>(EntryList{})}) {
        if (stored) WriteWholeFile(folder.File("highscores.dat"), NrbfWriter::Write(*stored));
        std::ostringstream out;
        EXPECT_EQ(ScoreBoardPrinter::Print(out, folder.Path()), 0);
        EXPECT_EQ(out.str(), "No scores yet.\n");
    }
}

} // namespace
