// The board's replays follow the high-score table: one file an entry, kept
// and removed as the table keeps and drops entries.

#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "replay/ReplayBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using General::Score::HighScoreManager;
using Quillfen::Replay::ReplayBoard;

struct BoardFolder {
    fs::path data = fs::temp_directory_path() / ("quillfen-board-" + std::to_string(::getpid()));
    BoardFolder() {
        fs::remove_all(data);
        fs::create_directories(data);
    }
    ~BoardFolder() { fs::remove_all(data); }
    void SaveTable(const ReplayBoard::Entries& entries) const {
        ASSERT_TRUE(General::FileManagement::SaveObject({entries}, data.string(),
                                                        Quillfen::Constants::HIGHSCORES_FILE_NAME));
    }
    std::set<std::string> Replays() const {
        std::set<std::string> names;
        const fs::path folder = ReplayBoard::FolderOf(data.string());
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        return names;
    }
};

TEST(ReplayBoard, EntriesAlikeInDateAndScoreStillHaveFilesOfTheirOwn) {
    const ReplayBoard::Entries table = {{"2027-01-04 10:00:00", 500}, {"2027-01-04 10:00:00", 500}, {"x", 9}};
    const std::vector<std::string> names = ReplayBoard::NamesOf(table);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    EXPECT_EQ(ReplayBoard::NameOfNewest(table, "2027-01-04 10:00:00", 500), names[1])
        << "the newest is the last alike";
    EXPECT_EQ(ReplayBoard::NameOfNewest(table, "another day", 500), "");
    EXPECT_EQ(ReplayBoard::NamesOf(table), names) << "the same table, the same names";
}

TEST(ReplayBoard, AResultThatLeavesTheTableTakesItsReplayWithIt) {
    const BoardFolder board;
    board.SaveTable({{"monday", 300}});
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "monday", 300, "first"));
    EXPECT_EQ(board.Replays(), (std::set<std::string>{ReplayBoard::NamesOf({{"monday", 300}})[0]}));

    // Tuesday's result pushes Monday's out of a table of one.
    const ReplayBoard::Entries tuesday = {{"tuesday", 900}};
    board.SaveTable(tuesday);
    const fs::path stray = fs::path(ReplayBoard::FolderOf(board.data.string())) / "notes.txt";
    std::ofstream(stray) << "not a replay";
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "tuesday", 900, "second"));
    EXPECT_EQ(board.Replays(), (std::set<std::string>{ReplayBoard::NamesOf(tuesday)[0], "notes.txt"}))
        << "Monday's replay went; what is not a replay stays";
    std::ifstream kept(fs::path(ReplayBoard::FolderOf(board.data.string())) /
                       ReplayBoard::NamesOf(tuesday)[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "second");

    EXPECT_TRUE(ReplayBoard::Keep(board.data.string(), "wednesday", 1, "not on the table"));
    EXPECT_EQ(board.Replays().size(), 2u) << "a result that is not on the table keeps no replay";
}

TEST(ReplayBoard, ATableThatCannotBeReadJudgesNoReplay) {
    const BoardFolder board;
    board.SaveTable({{"monday", 300}});
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "monday", 300, "first"));
    std::ofstream(board.data / Quillfen::Constants::HIGHSCORES_FILE_NAME) << "damaged";
    EXPECT_FALSE(ReplayBoard::Keep(board.data.string(), "tuesday", 900, "second"));
    EXPECT_EQ(board.Replays().size(), 1u) << "Monday's replay stays while its table cannot be read";
}

} // namespace
