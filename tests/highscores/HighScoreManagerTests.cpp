/*
 * Tests how high scores are kept on disk: loading, merging, sorting, cutting and saving by
 * HighScoreManager, and the file reading and writing of FileManagement below it. A manager reads
 * its table when built, takes results in memory through AddScore, and on SaveHighest joins them
 * with what the file holds by then, keeps the best and replaces the file. Most tests put bytes
 * into a temporary folder first, build a manager on them, save, and decode the file apart from the
 * manager. Around that they set up trouble: damaged tables, failing writes, a second game,
 * overlong dates, and folders or pipes in the table's place.
 */
#include "HighScoreTestSupport.h"
#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "highscores/HighScoreManager.h"
#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"
#include "highscores/ScoreBoardPrinter.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileLock.h"
#include "platform/storage/NonRegularFiles.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using General::FileManagement;
using General::Score::HighScoreManager;
using General::Score::NrbfReader;
using General::Score::NrbfWriter;
using namespace HighScoreTests;

// Gives each test a folder of its own, so no table or kept-aside copy carries over from another
// test.
class HighScoreManagerTest : public ::testing::Test {
protected:
    std::string Directory() const { return _folder.File("data"); }
    std::string FilePath() const {
        return FileManagement::JoinPath(Directory(), Quillfen::Constants::HIGHSCORES_FILE_NAME);
    }
    // Each call builds a new manager that reads the file as it is at that moment, like a newly
    // started game.
    HighScoreManager Manager() const {
        return HighScoreManager(Directory(), Quillfen::Constants::HIGHSCORES_FILE_NAME);
    }

    // Writes the bytes directly, without the merging, sorting or locking of a save, so a test can
    // set up tables that a save would not produce.
    void Store(const EntryList& list) { WriteWholeFile(FilePath(), NrbfWriter::Write(list)); }
    // Decodes the raw file rather than asking a manager: this shows the stored capacity too, and
    // does not move a damaged file aside as loading would.
    std::optional<NrbfReader::Contents> Stored() const {
        return NrbfReader::Decode(ReadWholeFile(FilePath()));
    }

    // Ten entries, scores 100 down to 10, dated "d100" ... "d10".
    static EntryList FullTable() {
        EntryList list;
        for (int32_t score = 100; score >= 10; score -= 10)
            list.Scores.emplace_back("d" + std::to_string(score), score);
        return list;
    }

private:
    TemporaryFolder _folder;
};

TEST_F(HighScoreManagerTest, NoFileGivesEmptyListAndOneGameStoresOneEntryInFourSlots) {
    HighScoreManager manager = Manager();
    EXPECT_TRUE(manager.Scores().empty());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    manager.AddScore("14/03/2024 17:05:09", 420);
    EXPECT_TRUE(manager.SaveHighest(Quillfen::Constants::MAX_HIGHSCORES));

    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->List, ListOf({{"14/03/2024 17:05:09", 420}}));
    // The stream also records how many slots the list has. As in a .NET list, the first entry
    // makes room for four.
    EXPECT_EQ(stored->Capacity, 4);
    EXPECT_EQ(Manager().Scores(), stored->List.Scores);
}

TEST_F(HighScoreManagerTest, ElevenEntriesWithNewLowestKeepTheOtherTenDescending) {
    EntryList shuffled = FullTable();
    // Puts the rows out of order in the file, so the descending result must come from sorting and
    // not from the stored order.
    std::swap(shuffled.Scores[0], shuffled.Scores[7]);
    std::swap(shuffled.Scores[3], shuffled.Scores[9]);
    Store(shuffled);

    HighScoreManager manager = Manager();
    manager.AddScore("new", 5);
    manager.SaveHighest(10);

    EXPECT_EQ(manager.Scores(), FullTable().Scores);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->List, FullTable());
    // Slots double from 4 to 8 to 16, and eight are too few for ten entries.
    EXPECT_EQ(stored->Capacity, 16);
}

TEST_F(HighScoreManagerTest, NewScoreEqualToTheTenthIsDroppedAndTheEarlierOneStays) {
    Store(FullTable());
    HighScoreManager manager = Manager();
    // A new result goes to the end of the list and the sort is stable, so "tie" ranks behind
    // "d10", takes eleventh place and is cut.
    manager.AddScore("tie", 10);
    manager.SaveHighest(10);

    ASSERT_EQ(manager.Scores().size(), 10u);
    EXPECT_EQ(manager.Scores().back(), Entry("d10", 10));
    EXPECT_EQ(Stored()->List, FullTable());
}

TEST_F(HighScoreManagerTest, NewScoreAboveTheTenthPushesItOut) {
    Store(FullTable());
    HighScoreManager manager = Manager();
    manager.AddScore("new", 55);
    manager.SaveHighest(10);

    const auto stored = Stored();
    ASSERT_TRUE(stored);
    const auto& scores = stored->List.Scores;
    ASSERT_EQ(scores.size(), 10u);
    // 55 comes after 100, 90, 80, 70 and 60, hence index 5. The old tenth, "d10", is gone and
    // "d20" is last.
    EXPECT_EQ(scores[5], Entry("new", 55));
    EXPECT_EQ(scores[9], Entry("d20", 20));
}

// Equal scores keep the order in which they were added: b before d, a before c. The rule that an
// earlier result wins a tie rests on this. Scores below zero are sorted like the others.
TEST_F(HighScoreManagerTest, SortIsStableAmongEqualScores) {
    HighScoreManager manager = Manager();
    manager.AddScore("a", 5);
    manager.AddScore("b", 7);
    manager.AddScore("c", 5);
    manager.AddScore("d", 7);
    manager.AddScore("e", -3);
    manager.SortScores();
    EXPECT_EQ(manager.Scores(), ListOf({{"b", 7}, {"d", 7}, {"a", 5}, {"c", 5}, {"e", -3}}).Scores);
}

// The count is checked before anything else happens: the folder is not made and "low" still stands
// before "high".
TEST_F(HighScoreManagerTest, SaveHighestOfZeroOrLessWritesNothingAndLeavesTheListUnsorted) {
    for (int count : {0, -1}) {
        HighScoreManager manager = Manager();
        manager.AddScore("low", 1);
        manager.AddScore("high", 9);
        EXPECT_FALSE(manager.SaveHighest(count)) << count;
        EXPECT_FALSE(std::filesystem::exists(Directory())) << count;
        EXPECT_EQ(manager.Scores(), ListOf({{"low", 1}, {"high", 9}}).Scores) << count;
    }
}

// One way to spoil a table. Damage is a plain function pointer, so the lambdas in the list below
// must not capture anything.
struct DamagedTable {
    const char* Name;
    // Made from a whole stream of the full table.
    std::string (*Damage)(const std::string& whole);
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const DamagedTable& damage, std::ostream* out) { *out << damage.Name; }

class HighScoreDamagedTableTest : public HighScoreManagerTest,
                                  public ::testing::WithParamInterface<DamagedTable> {};

// A table that cannot be read once read as an empty one, and the next game's
// save then wrote its one result over every older one.
TEST_P(HighScoreDamagedTableTest, IsKeptAsideWithAWordAndANewTableStarts) {
    const std::string damaged = GetParam().Damage(NrbfWriter::Write(FullTable()));
    WriteWholeFile(FilePath(), damaged);
    // Must exist before the manager is built, since the message is written while loading.
    Testing::LogCapture log;

    HighScoreManager manager = Manager();
    EXPECT_TRUE(manager.Scores().empty());
    ASSERT_TRUE(std::filesystem::is_regular_file(FilePath() + ".bad"));
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), damaged) << "kept, byte for byte";
    EXPECT_EQ(log.CountContaining(FilePath() + ".bad"), 1);
    EXPECT_EQ(log.lines.size(), 1u);

    manager.AddScore("after", 77);
    EXPECT_TRUE(manager.SaveHighest(10));
    EXPECT_EQ(Stored()->List, ListOf({{"after", 77}}));
    // The save that follows starts a new table and must touch neither the copy nor the log again.
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), damaged);
    EXPECT_EQ(log.lines.size(), 1u) << "said once";
}

// The function at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Damage, HighScoreDamagedTableTest,
    ::testing::Values(
        DamagedTable{"Empty", [](const std::string&) { return std::string(); }},
        DamagedTable{"CutInHalf", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
        DamagedTable{"OneByteShort",
                     [](const std::string& whole) { return whole.substr(0, whole.size() - 1); }},
        // Bytes after the end mark are no damage (the reader stops there, as .NET's does); bytes
        // in its place are.
        DamagedTable{"JunkForTheEnd",
                     [](const std::string& whole) { return whole.substr(0, whole.size() - 1) + "junk"; }},
        DamagedTable{"NotATable", [](const std::string&) { return std::string("scores: 100, 90"); }},
        DamagedTable{"OverTheSizeLimit",
                     [](const std::string& whole) {
                         // The stream itself is whole, and the reader stops at its end mark. The
                         // size, one byte over the limit, is thus the sole reason for refusing it.
                         std::string padded = whole;
                         padded.resize(FileManagement::MAX_FILE_BYTES + 1, '\0');
                         return padded;
                     }}),
    [](const ::testing::TestParamInfo<DamagedTable>& info) { return std::string(info.param.Name); });

// With ".bad" and ".bad.1" taken, the next free number is used. The damaged file is moved and not
// copied, so its old place is empty afterwards.
TEST_F(HighScoreManagerTest, ADamagedTableNeverReplacesOneKeptAsideBefore) {
    WriteWholeFile(FilePath() + ".bad", "first");
    WriteWholeFile(FilePath() + ".bad.1", "second");
    WriteWholeFile(FilePath(), "third");
    Testing::LogCapture log;
    EXPECT_TRUE(Manager().Scores().empty());
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), "first");
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad.1"), "second");
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad.2"), "third");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_EQ(log.CountContaining(FilePath() + ".bad.2"), 1);
}

// Damaged while this game ran (by another program): the save keeps it aside
// too, and the table it writes has the results this game knew of.
TEST_F(HighScoreManagerTest, ATableDamagedAfterLoadingIsKeptAsideAtTheSaveWithNoResultLost) {
    Store(ListOf({{"older", 50}}));
    HighScoreManager manager = Manager();
    // The manager already has "older" in memory. At the save the file gives nothing to merge, so
    // that row can come from memory alone.
    WriteWholeFile(FilePath(), "damaged meanwhile");
    manager.AddScore("new", 60);
    EXPECT_TRUE(manager.SaveHighest(10));
    EXPECT_EQ(Stored()->List, ListOf({{"new", 60}, {"older", 50}}));
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), "damaged meanwhile");
}

// A reader that must not change the folder leaves a damaged table where it is.
TEST_F(HighScoreManagerTest, AReadOnlyStoreLeavesADamagedTableInPlaceAndSaysSoOnce) {
    WriteWholeFile(FilePath(), "damaged");
    Testing::LogCapture log;
    // Two managers in a row give one message between them, so what has been said must be
    // remembered outside a single manager.
    for (int open = 0; open < 2; ++open) {
        HighScoreManager reader(Directory(), Quillfen::Constants::HIGHSCORES_FILE_NAME,
                                HighScoreManager::Access::ReadOnly);
        EXPECT_TRUE(reader.Scores().empty());
        reader.AddScore("not saved", 1);
        EXPECT_FALSE(reader.SaveHighest(10));
    }
    EXPECT_EQ(ReadWholeFile(FilePath()), "damaged");
    EXPECT_FALSE(std::filesystem::exists(FilePath() + ".bad"));
    EXPECT_EQ(log.CountContaining(FilePath()), 1);
}

TEST_F(HighScoreManagerTest, ScoresIsTheLiveList) {
    HighScoreManager manager = Manager();
    // Scores() hands out the list itself and not a copy, so a change made through it goes into the
    // next save.
    manager.Scores().emplace_back("edited", 3);
    manager.SaveHighest(10);
    EXPECT_EQ(Stored()->List, ListOf({{"edited", 3}}));
}

TEST_F(HighScoreManagerTest, ManagersSeeEachOthersSavesOnlyAfterLoadingAgain) {
    // Both managers load while there is no file. A save by one does not reach the other's list
    // until that one calls LoadScores.
    HighScoreManager board = Manager();
    HighScoreManager scoring = Manager();
    scoring.AddScore("game", 12);
    scoring.SaveHighest(10);
    EXPECT_TRUE(board.Scores().empty());
    board.LoadScores();
    EXPECT_EQ(board.Scores(), scoring.Scores());
}

// Two copies of the game on one data folder: each read the table when it
// started, and each save used to write only its own copy of it.
TEST_F(HighScoreManagerTest, TwoGamesAtOnceKeepEachOthersResultsAndTheBestTen) {
    // Both games know "old" from the start, yet the merged table must hold it once: a save has to
    // tell rows shared with the file from rows that are new.
    Store(ListOf({{"old", 25}}));
    HighScoreManager first = Manager();
    HighScoreManager second = Manager();
    for (int32_t game = 1; game <= 5; ++game) {
        first.AddScore("first " + std::to_string(game), game * 10);
        EXPECT_TRUE(first.SaveHighest(10));
        second.AddScore("second " + std::to_string(game), game * 10 + 5);
        EXPECT_TRUE(second.SaveHighest(10));
    }
    // "old" and "second 2" both have 25, and the one stored earlier comes first. Eleven results
    // met (one old, five from each game), so "first 1" with 10 is cut.
    const EntryList expected = ListOf({{"second 5", 55},
                                       {"first 5", 50},
                                       {"second 4", 45},
                                       {"first 4", 40},
                                       {"second 3", 35},
                                       {"first 3", 30},
                                       {"old", 25},
                                       {"second 2", 25},
                                       {"first 2", 20},
                                       {"second 1", 15}});
    EXPECT_EQ(Stored()->List, expected) << "all eleven results met, the lowest cut";
    EXPECT_EQ(second.Scores(), expected.Scores) << "the last to save knows the whole table";
}

// While another game saves (it holds the folder's lock), a save waits, then
// merges what the other one wrote.
TEST_F(HighScoreManagerTest, ASaveWaitsForAnotherGamesSaveAndKeepsItsResult) {
    HighScoreManager manager = Manager();
    manager.AddScore("mine", 5);
    // The lock is taken on the folder, so the folder has to exist first.
    std::filesystem::create_directories(Directory());
    // Held through a pointer so that reset() can release the lock in the middle of the test.
    auto other = std::make_unique<Engine::FileLock>(Directory());
    ASSERT_TRUE(other->Held());
    std::atomic<bool> saved = false;
    std::thread saving([&] { saved = manager.SaveHighest(10); });
    // Time enough for a save that ignores the lock to finish and be caught. A slow thread cannot
    // fail the check, because saved stays false until the lock is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // From the thread's start to join() an early return would destroy a running std::thread and
    // end the whole process, so this is EXPECT and not ASSERT.
    EXPECT_FALSE(saved) << "not while the other game saves";
    // Written while the lock is still held, as the other game would do it; the waiting save must
    // read the file after getting the lock to find this row.
    Store(ListOf({{"theirs", 7}}));
    other.reset();
    saving.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(Stored()->List, ListOf({{"theirs", 7}, {"mine", 5}}));
}

// An entry may have no date at all, which is different from an empty text and must come back as
// none.
TEST_F(HighScoreManagerTest, NullDatesSurviveASave) {
    Store(ListOf({{std::nullopt, 4}, {"dated", 2}}));
    HighScoreManager manager = Manager();
    manager.SaveHighest(10);
    EXPECT_EQ(Stored()->List, ListOf({{std::nullopt, 4}, {"dated", 2}}));
}

// Restores normal writes even when an expectation fails.
class FailingWrites {
public:
    explicit FailingWrites(size_t afterBytes) {
        Engine::AtomicFile::FailWritesAfterBytesForTests(afterBytes);
    }
    // Turns failing off altogether, not back to an earlier setting, so two of these must not be
    // alive at once.
    ~FailingWrites() { Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt); }
};

TEST_F(HighScoreManagerTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    Store(FullTable());
    const std::string before = ReadWholeFile(FilePath());

    // The write breaks off before the first byte, after one, halfway, and one byte short of the
    // old file's size.
    for (size_t afterBytes : {size_t{0}, size_t{1}, before.size() / 2, before.size() - 1}) {
        // Built anew in each round, so that "lost" from the round before is not in its list.
        HighScoreManager manager = Manager();
        manager.AddScore("lost", 1000);
        {
            // Lives for the save alone; its scope ends before the file and folder are examined.
            FailingWrites failing(afterBytes);
            EXPECT_FALSE(manager.SaveHighest(10)) << afterBytes;
        }
        EXPECT_EQ(ReadWholeFile(FilePath()), before) << afterBytes;
        // "lost" was added last and now stands first, so the list was sorted before the write
        // failed and was not rolled back afterwards.
        EXPECT_EQ(manager.Scores().front(), Entry("lost", 1000)) << "the list in memory stays as it is";
        size_t files = 0;
        for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(Directory())) ++files;
        EXPECT_EQ(files, 1u) << afterBytes;
    }
}

// Kept counts bytes, not characters.
struct LongDate {
    const char* Name;
    std::string Date;
    // What of it is stored: the longest start that the reader takes and that
    // ends on a whole character.
    size_t Kept;
};

void PrintTo(const LongDate& date, std::ostream* out) { *out << date.Name; }

class HighScoreLongDateTest : public HighScoreManagerTest, public ::testing::WithParamInterface<LongDate> {};

// A date longer than a file may hold once made the file unreadable, and the
// next game then replaced every older result.
TEST_P(HighScoreLongDateTest, IsCutSoTheFileStaysReadableAndKeepsTheOlderResults) {
    Store(ListOf({{"older", 50}, {"oldest", 40}}));
    HighScoreManager manager = Manager();
    // The manager shortens the date before storing. FileManagement::SaveObject does not: given
    // such a date directly, it refuses the whole list, as the tests further down show.
    manager.AddScore(GetParam().Date, 100);
    manager.SaveHighest(10);

    const EntryList expected =
        ListOf({{GetParam().Date.substr(0, GetParam().Kept), 100}, {"older", 50}, {"oldest", 40}});
    EXPECT_EQ(manager.Scores(), expected.Scores) << "the table in memory is the one stored";
    const auto stored = Stored();
    ASSERT_TRUE(stored) << "the file reads back";
    EXPECT_EQ(stored->List, expected);
    // A new manager loads the same table, so the shortened date is accepted by the normal way of
    // loading too.
    EXPECT_EQ(Manager().Scores(), expected.Scores);
}

constexpr size_t LIMIT = static_cast<size_t>(NrbfReader::MAX_STRING_BYTES);

// Where a character straddles the limit, all of it is dropped. The two-byte one starts at LIMIT -
// 1 and would end one byte past the limit, so LIMIT - 1 bytes are kept. In the last case the
// four-byte character ends exactly at LIMIT, and just the "!" goes.
INSTANTIATE_TEST_SUITE_P(
    Lengths, HighScoreLongDateTest,
    ::testing::Values(
        LongDate{"AtTheLimit", std::string(LIMIT, 'd'), LIMIT},
        LongDate{"OneByteOver", std::string(LIMIT + 1, 'd'), LIMIT},
        LongDate{"OneMebibyte", std::string(1 << 20, 'd'), LIMIT},
        LongDate{"TwoByteCharacterAcrossTheLimit", std::string(LIMIT - 1, 'd') + "é", LIMIT - 1},
        LongDate{"FourByteCharacterAcrossTheLimit", std::string(LIMIT - 2, 'd') + "😀", LIMIT - 2},
        LongDate{"FourByteCharacterEndingAtTheLimit", std::string(LIMIT - 4, 'd') + "😀!", LIMIT}),
    [](const ::testing::TestParamInfo<LongDate>& info) { return std::string(info.param.Name); });

struct UnreadableList {
    const char* Name;
    EntryList List;
};

void PrintTo(const UnreadableList& list, std::ostream* out) { *out << list.Name; }

class HighScoreUnreadableSaveTest : public ::testing::TestWithParam<UnreadableList> {};

// Whatever the caller hands it, a save never leaves a file that loading refuses.
TEST_P(HighScoreUnreadableSaveTest, IsRefusedAndTheStoredFileStays) {
    TemporaryFolder folder;
    const EntryList before = ListOf({{"before", 1}});
    // Stores a good file first, so the refusal below has something it could spoil.
    ASSERT_TRUE(FileManagement::SaveObject(before, folder.Path(), "highscores.dat"));
    EXPECT_FALSE(FileManagement::SaveObject(GetParam().List, folder.Path(), "highscores.dat"));
    EXPECT_EQ(FileManagement::LoadObject(folder.File("highscores.dat")), before);
}

// Each date is exactly as long as allowed, so it is the sum of them that makes the file too big.
// They differ by letter ('a' to 't' for 20), so none could be stored as a repeat of another.
EntryList ManyLongDates(size_t count) {
    EntryList list;
    for (size_t i = 0; i < count; ++i)
        list.Scores.emplace_back(std::string(LIMIT, 'a' + static_cast<char>(i)), 1);
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HighScoreUnreadableSaveTest,
    ::testing::Values(UnreadableList{"DateOverTheLimit", ListOf({{std::string(LIMIT + 1, 'd'), 1}})},
                      UnreadableList{"FileOverTheSizeLimit", ManyLongDates(20)}),
    [](const ::testing::TestParamInfo<UnreadableList>& info) { return std::string(info.param.Name); });

// The game killed during saves leaves temporary files; the next start clears them.
TEST_F(HighScoreManagerTest, LoadingRemovesWhatKilledSavesLeftBehind) {
    Store(FullTable());
    // Temporary names are a dot, the table's name and a six-character ending. "notes.txt" does not
    // have that form and has to stay.
    for (const char* left : {".highscores.dat.k1ll3d", ".highscores.dat.AGAIN0"})
        WriteWholeFile(FileManagement::JoinPath(Directory(), left), "half a save");
    WriteWholeFile(FileManagement::JoinPath(Directory(), "notes.txt"), "not ours");

    EXPECT_EQ(Manager().Scores(), FullTable().Scores);
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(Directory()))
        names.push_back(file.path().filename().string());
    // A directory iterator gives names in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"highscores.dat", "notes.txt"}));
}

class HighScoreSpecialFileTest : public HighScoreManagerTest,
                                 public ::testing::WithParamInterface<Testing::SpecialFile> {};

// Something that is not a file where the table should be: every save fails,
// and the player is told once, not never and not on every game.
TEST_P(HighScoreSpecialFileTest, SavesFailAndItIsSaidOnce) {
    // A pipe is a hard case for loading too: opening one to read normally waits for a writer, so
    // the kind of file must be known before it is opened.
    ASSERT_TRUE(Testing::MakeSpecialFile(GetParam(), FilePath()));
    Testing::LogCapture log;
    HighScoreManager manager = Manager();
    EXPECT_TRUE(manager.Scores().empty());
    manager.AddScore("first game", 5);
    EXPECT_FALSE(manager.SaveHighest(10));
    manager.AddScore("second game", 7);
    manager.SaveHighest(10);
    // A second save and a new manager bring no further message; the log is counted after all three
    // attempts.
    Manager().SaveHighest(10);

    // It was neither replaced by a table nor moved aside as a damaged one.
    EXPECT_TRUE(Testing::IsSpecialFile(GetParam(), FilePath()));
    EXPECT_EQ(manager.Scores(), ListOf({{"second game", 7}, {"first game", 5}}).Scores);
    EXPECT_EQ(log.CountContaining(FilePath()), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(Directory())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HighScoreSpecialFileTest,
                         ::testing::Values(Testing::SpecialFile::Folder, Testing::SpecialFile::Pipe),
                         [](const auto& info) { return std::string(Testing::NameOf(info.param)); });

// Makes a folder the working folder while alive.
class WorkingFolder {
public:
    // The old folder is remembered in the initializer, before the body changes it.
    explicit WorkingFolder(const std::string& path) : _previous(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(_previous); }
    // A copy would set the working folder back a second time, at whatever moment it was destroyed.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path _previous;
};

// The game passes an empty folder when it has no data folder: then there is no
// file at all, not one of the same name in the working folder.
TEST(HighScoreManagerWithoutFolder, ReadsAndWritesNothingInTheWorkingFolder) {
    TemporaryFolder folder;
    const std::string stray = NrbfWriter::Write(ListOf({{"someone else's", 999}}));
    // Has the very name that an empty folder joined carelessly with the file name would lead to,
    // so a slip would load or overwrite it.
    WriteWholeFile(folder.File(Quillfen::Constants::HIGHSCORES_FILE_NAME), stray);
    // Declared after folder and so destroyed before it: the process leaves the folder before it is
    // removed.
    WorkingFolder inside(folder.Path());

    HighScoreManager manager("", Quillfen::Constants::HIGHSCORES_FILE_NAME);
    EXPECT_TRUE(manager.Scores().empty());
    manager.AddScore("mine", 5);
    manager.SaveHighest(Quillfen::Constants::MAX_HIGHSCORES);
    EXPECT_EQ(manager.Scores(), ListOf({{"mine", 5}}).Scores) << "the run still has its table";

    std::ostringstream printed;
    // The printed board follows the same rule: an empty folder means no scores, and the stray 999
    // is not shown.
    EXPECT_EQ(General::Score::ScoreBoardPrinter::Print(printed, ""), 0);
    EXPECT_EQ(printed.str(), "No scores yet.\n");
    EXPECT_FALSE(FileManagement::LoadObject(FileManagement::JoinPath("", "highscores.dat")));
    EXPECT_EQ(ReadWholeFile(folder.File(Quillfen::Constants::HIGHSCORES_FILE_NAME)), stray);
    size_t files = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1u);
}

// An empty folder or an empty name makes the save return false before it creates anything.
TEST(HighScoreFileManagement, SaveWithoutFolderOrFileNameDoesNothing) {
    TemporaryFolder folder;
    const EntryList list = ListOf({{"x", 1}});
    EXPECT_FALSE(FileManagement::SaveObject(list, "", "highscores.dat"));
    EXPECT_FALSE(FileManagement::SaveObject(list, folder.Path(), ""));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(HighScoreFileManagement, SaveCreatesMissingFolders) {
    TemporaryFolder folder;
    // None of the three levels exists yet, so the save has to make the parents too.
    const std::string nested = folder.File("a/b/data");
    ASSERT_TRUE(FileManagement::SaveObject(ListOf({{"x", 1}}), nested, "highscores.dat"));
    EXPECT_EQ(FileManagement::LoadObject(nested + "/highscores.dat"), ListOf({{"x", 1}}));
}

TEST(HighScoreFileManagement, SaveIntoAFolderThatCannotBeMadeFailsQuietly) {
    TemporaryFolder folder;
    // A file stands where a parent folder would be needed, so making the folder fails. The save
    // must report that as false and not let an exception out.
    WriteWholeFile(folder.File("blocker"), "a file, not a folder");
    EXPECT_FALSE(
        FileManagement::SaveObject(ListOf({{"x", 1}}), folder.File("blocker/data"), "highscores.dat"));
}

TEST(HighScoreFileManagement, LoadGivesNoneForMissingFolderOrOversizedFile) {
    TemporaryFolder folder;
    EXPECT_FALSE(FileManagement::LoadObject(folder.File("missing.dat")));
    // The path of a folder is refused like a missing file, without an exception.
    EXPECT_FALSE(FileManagement::LoadObject(folder.Path()));

    // A valid stream padded past the size limit is not read.
    std::string padded = NrbfWriter::Write(ListOf({{"x", 1}}));
    WriteWholeFile(folder.File("plain.dat"), padded);
    // Shows that the unpadded bytes load, so the refusal below comes from the size and not from
    // the content.
    ASSERT_TRUE(FileManagement::LoadObject(folder.File("plain.dat")));
    padded.resize(FileManagement::MAX_FILE_BYTES + 1, '\0');
    WriteWholeFile(folder.File("big.dat"), padded);
    EXPECT_FALSE(FileManagement::LoadObject(folder.File("big.dat")));
}

} // namespace
