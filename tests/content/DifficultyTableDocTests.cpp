// assets/DIFFICULTY.md reasons about the difficulty table it shows; the table it
// shows is the one the game plays.

#include "content/assets/GameParamsInfoAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quillfen::DifficultyParams;

// The cells of the row whose first cell starts with `label`, or none.
std::vector<std::string> RowCells(const fs::path& markdown, const std::string& label) {
    // A file that does not open gives no lines, so the result is empty and the caller's count of
    // cells fails.
    std::ifstream file(markdown);
    for (std::string line; std::getline(file, line);) {
        // Searching back from position 0 can match only at the start of the line, so a label
        // further along a row is not taken for its first cell.
        if (line.rfind("| " + label, 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the label cell 0: "| 3 | 1.5 |" gives "3 " and "1.5 ",
        // with spaces cut on the left only.
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell.substr(cell.find_first_not_of(' ')));
        return cells;
    }
    return {};
}

TEST(DifficultyTableDocTest, EachRowOfTheDocumentIsTheShippedRecord) {
    const fs::path assets = fs::path(QUILLFEN_SOURCE_DIR) / "assets";
    const Quillfen::GameParamsInfo table = Quillfen::Content::GameParamsInfoAsset::Load(assets.string(), 5);
    struct Row {
        std::string label;
        DifficultyParams params;
    };
    std::vector<Row> rows{{"tutorial", table.TutorialDifficultyParams()}};
    // The bar in the label closes the cell, so "1 |" does not match a row that starts with "10".
    // The last level is left out here because its row has a longer label.
    for (int level = 0; level < table.MaxDifficultyIndex(); ++level)
        rows.push_back({std::to_string(level) + " |", table.GetDifficultyParams(level)});
    rows.push_back({std::to_string(table.MaxDifficultyIndex()) + " (shield up)",
                    table.GetDifficultyParams(table.MaxDifficultyIndex())});

    const char* columns[] = {"green", "purple", "yellow", "blue", "white", "red", "score", "slow-mo", "spikes"};
    for (const Row& row : rows) {
        const std::vector<std::string> cells = RowCells(assets / "DIFFICULTY.md", row.label);
        // One label and nine values. Stopping here on a wrong count keeps the indexing below
        // within the row.
        ASSERT_EQ(cells.size(), 10u) << "no row '" << row.label << "' of ten cells";
        const DifficultyParams& p = row.params;
        // The order has to follow both `columns` and the document's columns, since values are
        // matched by position alone.
        const float shipped[] = {p.SpawnParameter.GreenDelay, p.SpawnParameter.PurpleDelay,
                                 p.SpawnParameter.YellowDelay, p.SpawnParameter.BlueDelay,
                                 p.SpawnParameter.WhiteDelay, p.SpawnParameter.RedDelay,
                                 p.ScoreMultiplierLevel, p.TimeScaleDurationMultiplierLevel,
                                 p.SpikesRequiredForShield};
        // The label in cell 0 is skipped. `std::stof` reads the number at the front and ignores
        // what follows, such as the trailing space.
        for (int column = 0; column < 9; ++column)
            EXPECT_FLOAT_EQ(std::stof(cells[column + 1]), shipped[column])
                << "row '" << row.label << "', column " << columns[column];
    }
}

} // namespace
