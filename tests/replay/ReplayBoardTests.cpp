// The board's replays follow the high-score table: one file an entry, kept
// and removed as the table keeps and drops entries.

#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "replay/BoardReplays.h"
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

// A data folder for one test, emptied on the way in and removed on the way out. The process id in
// the path keeps test processes running side by side apart, but two BoardFolders alive in one
// process would share the path and the second would wipe the first's files.
struct BoardFolder {
    fs::path data = fs::temp_directory_path() / ("quillfen-board-" + std::to_string(::getpid()));
    BoardFolder() {
        fs::remove_all(data);
        fs::create_directories(data);
    }
    ~BoardFolder() { fs::remove_all(data); }
    // ASSERT_TRUE returns from this helper alone: after a failed save the failure is recorded and
    // the calling test goes on.
    void SaveTable(const ReplayBoard::Entries& entries) const {
        ASSERT_TRUE(General::FileManagement::SaveObject({entries}, data.string(),
                                                        Quillfen::Constants::HIGHSCORES_FILE_NAME));
    }
    // Names of whatever lies in the replay folder, replay or not, so a test sees strays too. A
    // folder not made yet counts as empty; directory_iterator would throw on it.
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
    // The first two entries are equal in both fields, so a name made from date and score alone
    // would come out the same twice and one replay would overwrite the other.
    const ReplayBoard::Entries table = {{"2027-01-04 10:00:00", 500}, {"2027-01-04 10:00:00", 500}, {"x", 9}};
    const std::vector<std::string> names = ReplayBoard::NamesOf(table);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    // Entries 0 and 1 both match, and the later one, names[1], is the newest. A date that matches
    // no entry gives an empty name instead of a neighbour's.
    EXPECT_EQ(ReplayBoard::NameOfNewest(table, "2027-01-04 10:00:00", 500), names[1])
        << "the newest is the last alike";
    EXPECT_EQ(ReplayBoard::NameOfNewest(table, "another day", 500), "");
    EXPECT_EQ(ReplayBoard::NamesOf(table), names) << "the same table, the same names";
}

TEST(ReplayBoard, AResultThatLeavesTheTableTakesItsReplayWithIt) {
    const BoardFolder board;
    board.SaveTable({{"monday", 300}});
    // The table has to be on disk before Keep runs, since Keep goes by the saved table to tell
    // which results have a place on the board.
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "monday", 300, "first"));
    EXPECT_EQ(board.Replays(), (std::set<std::string>{ReplayBoard::NamesOf({{"monday", 300}})[0]}));

    // Tuesday's result pushes Monday's out of a table of one.
    const ReplayBoard::Entries tuesday = {{"tuesday", 900}};
    board.SaveTable(tuesday);
    // Keep clears out files in this same folder, so a file it has no business with is put there to
    // show that the clearing spares it.
    const fs::path stray = fs::path(ReplayBoard::FolderOf(board.data.string())) / "notes.txt";
    std::ofstream(stray) << "not a replay";
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "tuesday", 900, "second"));
    EXPECT_EQ(board.Replays(), (std::set<std::string>{ReplayBoard::NamesOf(tuesday)[0], "notes.txt"}))
        << "Monday's replay went; what is not a replay stays";
    std::ifstream kept(fs::path(ReplayBoard::FolderOf(board.data.string())) /
                       ReplayBoard::NamesOf(tuesday)[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "second");

    // A result that missed the table is no failure, so Keep answers true and writes nothing. The
    // two files left are Tuesday's replay and notes.txt.
    EXPECT_TRUE(ReplayBoard::Keep(board.data.string(), "wednesday", 1, "not on the table"));
    EXPECT_EQ(board.Replays().size(), 2u) << "a result that is not on the table keeps no replay";
}

TEST(ReplayBoard, ATableThatCannotBeReadJudgesNoReplay) {
    const BoardFolder board;
    board.SaveTable({{"monday", 300}});
    ASSERT_TRUE(ReplayBoard::Keep(board.data.string(), "monday", 300, "first"));
    // Writing over the table leaves a file that exists but does not parse. Were that taken for an
    // empty table, Monday's entry would seem dropped and its replay would be deleted; Keep has to
    // answer false and touch nothing.
    std::ofstream(board.data / Quillfen::Constants::HIGHSCORES_FILE_NAME) << "damaged";
    EXPECT_FALSE(ReplayBoard::Keep(board.data.string(), "tuesday", 900, "second"));
    EXPECT_EQ(board.Replays().size(), 1u) << "Monday's replay stays while its table cannot be read";
}

} // namespace

namespace {

using Quillfen::Replay::BoardReplays;

// A replay file for entry `index` of the table, as the board keeps it.
void PutReplay(const BoardFolder& board, const ReplayBoard::Entries& table, size_t index) {
    // The content is no valid replay: the lookups tested below ask whether the file is there and
    // do not decode it. The index must lie inside the table, as it is not checked.
    const fs::path folder = ReplayBoard::FolderOf(board.data.string());
    fs::create_directories(folder);
    std::ofstream(folder / ReplayBoard::NamesOf(table)[index]) << "replay";
}

} // namespace

TEST(BoardReplays, OnlyEntriesWithTheirFileCanBeWatchedAndAWatchIsTakenOnce) {
    const BoardFolder board;
    const ReplayBoard::Entries table = {{"monday", 900}, {"tuesday", 400}, {"wednesday", 100}};
    board.SaveTable(table);
    // Entry 1 is left without a file between two that have one, so an answer taken from the wrong
    // row would show.
    PutReplay(board, table, 0);
    PutReplay(board, table, 2);
    BoardReplays replays(board.data.string());
    EXPECT_TRUE(replays.CanWatch(table, 0));
    EXPECT_FALSE(replays.CanWatch(table, 1));
    EXPECT_TRUE(replays.CanWatch(table, 2));
    EXPECT_FALSE(replays.CanWatch(table, 3)) << "past the table's end";
    EXPECT_FALSE(replays.CanWatch(table, -1));
    EXPECT_FALSE(BoardReplays("").CanWatch(table, 0)) << "nothing is saved: nothing to watch";

    replays.Watch(table, 1);
    EXPECT_FALSE(replays.HasRequest()) << "an entry without a replay asks for nothing";
    replays.Watch(table, 2);
    // Taking the request also clears it, which is why the second TakeRequest below comes back
    // empty and one watch cannot start twice.
    const auto request = replays.TakeRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(fs::path(request->path).filename(), ReplayBoard::NamesOf(table)[2]);
    EXPECT_FALSE(request->demo);
    EXPECT_FALSE(replays.TakeRequest());
}

TEST(BoardReplays, TheDemoIsTheBestEntryThatHasAReplay) {
    const BoardFolder board;
    // Stored worst first: the best is found by score, not by place in the file.
    const ReplayBoard::Entries table = {{"monday", 100}, {"tuesday", 900}, {"wednesday", 400}};
    board.SaveTable(table);
    // Made before any replay file exists, and still it finds the files put there later: the
    // answers follow the folder as it is at the call, not a list taken here.
    BoardReplays replays(board.data.string());
    EXPECT_FALSE(replays.WatchBestAsDemo()) << "no replays: the bot plays the demo";
    EXPECT_FALSE(replays.HasRequest());

    // Scores 100 and 400 get files and 900 does not, so the best overall and the best that can be
    // shown are different entries.
    PutReplay(board, table, 0);
    PutReplay(board, table, 2);
    ASSERT_TRUE(replays.WatchBestAsDemo());
    auto request = replays.TakeRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->demo);
    EXPECT_EQ(fs::path(request->path).filename(), ReplayBoard::NamesOf(table)[2])
        << "the 900 has no replay, so the 400's is shown";

    // Now the 900 has its file too, and the same object moves on from the 400 to entry 1.
    PutReplay(board, table, 1);
    EXPECT_EQ(fs::path(*replays.Best()).filename(), ReplayBoard::NamesOf(table)[1]);
}
