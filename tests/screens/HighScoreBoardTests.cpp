/*
 * Checks the high-score board from the stored file to the labels, colours and watch buttons of its
 * rows. A test puts results or a broken file into the Board's temporary folder and then calls
 * Open, which builds the rows and the manager that reads that folder, so the data must be in place
 * first. Store and Reader both go through the real HighScoreManager, which means the file format
 * is exercised as well. The replay tests also register a stub through the static
 * EntryReplays::Serve before the board opens, and the Serving guard takes it away again.
 */
#include "effects/Vibe.h"
#include "highscores/FileManagement.h"
#include "highscores/HighScoreManager.h"
#include "highscores/HighScoreTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "screens/CanvasFade.h"
#include "screens/EntryReplays.h"
#include "screens/HighScoreUI.h"
#include "screens/HighScoreUIManager.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using Quillfen::HighScoreUI;
using Quillfen::HighScoreUIManager;

namespace {

// A fixed locale keeps the expected texts independent of the machine. DateText writes with it and
// the board is given the same one to read with.
const General::RegionalDate CLASSIC{std::locale::classic()};
constexpr const char* FILE_NAME = "highscores.dat";

// The board as the menu carries it: a hidden block of ten rows, each with its
// three labels and two dividers, and a decoration in the accent colour.
struct Board {
    // The world owns the scene objects; the raw pointers in rows, decoration and manager are
    // borrowed from it and live no longer than it does.
    Testing::TestWorld test;
    HighScoreTests::TemporaryFolder folder;
    struct Row {
        HighScoreUI* row;
        Engine::TextLabel* rank;
        Engine::TextLabel* date;
        Engine::TextLabel* score;
        std::vector<Engine::UiImage*> dividers;
        Engine::Button* watch = nullptr;
    };
    std::vector<Row> rows;
    Engine::UiImage* decoration = nullptr;
    HighScoreUIManager* manager = nullptr;

    std::string FilePath() const { return folder.File(FILE_NAME); }

    // As the menu scene reads the store, from this test's folder.
    HighScoreUIManager::ScoreReader Reader() const {
        // Captures a copy of the path, so the function does not depend on this Board. A call opens
        // a new store and therefore sees what is on disk at that moment; sorting puts the best
        // result first.
        return [path = folder.Path()] {
            General::Score::HighScoreManager store(path, FILE_NAME);
            store.SortScores();
            return store.Scores();
        };
    }

    // Dates are stored as given, so a test can write text that is no date. SaveHighest(10) already
    // drops whatever ranks below tenth.
    void Store(const std::vector<std::pair<std::string, int>>& results) const {
        General::Score::HighScoreManager store(folder.Path(), FILE_NAME);
        for (const auto& [date, score] : results) store.AddScore(date, score);
        store.SaveHighest(10);
    }

    void Open() {
        Engine::SceneObject* block = test.Create("HighScores");
        block->AddComponent<Engine::UiGroup>()->SetBlocksPointer(false);
        decoration = test.Create("Frame", &block->GetTransform())->AddComponent<Engine::UiImage>();
        std::vector<HighScoreUI*> scoreUIs;
        for (int i = 0; i < 10; ++i) {
            Engine::SceneObject* object = test.Create("Row", &block->GetTransform());
            // Captures object by reference, so a label becomes a child of the row being built in
            // this pass of the loop.
            auto label = [&](const char* name) {
                return test.Create(name, &object->GetTransform())->AddComponent<Engine::TextLabel>();
            };
            // The row pointer starts as null because HighScoreUI can only be created once its
            // labels, dividers and button exist; it is filled in below, before the Row is copied
            // into rows.
            Row row{nullptr, label("Rank"), label("Date"), label("Score"), {}};
            for (int d = 0; d < 2; ++d)
                row.dividers.push_back(
                    test.Create("Divider", &object->GetTransform())->AddComponent<Engine::UiImage>());
            row.watch = test.Create("Watch", &object->GetTransform())->AddComponent<Engine::Button>();
            row.row = object->AddComponent<HighScoreUI>(
                HighScoreUI::Parts{row.rank, row.date, row.score, row.dividers, row.watch});
            rows.push_back(row);
            scoreUIs.push_back(row.row);
        }
        // Sits on the same block as the manager and is added before it; the manager's CanvasFade()
        // is expected to be non-null afterwards.
        block->AddComponent<General::Animation::CanvasFade>();
        manager = block->AddComponent<HighScoreUIManager>(
            HighScoreUIManager::Settings{scoreUIs, {decoration}, Reader(), CLASSIC});
        test.RunFrames(1);
    }

    bool Shown(int i) const { return rows[static_cast<size_t>(i)].row->Object().ActiveSelf(); }
    // Shown with a result, not as an empty place.
    bool Filled(int i) const { return Shown(i) && !rows[static_cast<size_t>(i)].row->IsEmpty(); }
    int FilledRows() const {
        int count = 0;
        for (int i = 0; i < 10; ++i) count += Filled(i) ? 1 : 0;
        return count;
    }
    // Every place shows: a result, or its rank and dashes.
    void ExpectEmptyPlace(int i) const {
        // Places count from 0 and ranks from 1, so place 3 must read "#4".
        EXPECT_TRUE(Shown(i)) << i;
        EXPECT_FALSE(Filled(i)) << i;
        EXPECT_EQ(Text(&Row::rank, i), "#" + std::to_string(i + 1));
        EXPECT_EQ(Text(&Row::date, i), HighScoreUI::EMPTY_TEXT);
        EXPECT_EQ(Text(&Row::score, i), HighScoreUI::EMPTY_TEXT);
    }
    // The pointer to member chooses the label: Text(&Row::rank, 3) reads rows[3].rank.
    std::string Text(Engine::TextLabel* Row::*label, int i) const {
        return (rows[static_cast<size_t>(i)].*label)->Text();
    }
};

std::string DateText(int year, int month, int day) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so 2024 and 3 become 124 and 2.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = 20;
    time.tm_min = 15;
    // A negative value lets mktime work out whether daylight saving applies on that day.
    time.tm_isdst = -1;
    // Called for its side effect: it normalises the fields and fills in the weekday and day of the
    // year, which formatting may use.
    std::mktime(&time);
    return CLASSIC.FormatDateTime(time);
}

} // namespace

TEST(HighScoreBoard, WithoutAFileEveryPlaceIsEmptyAndThereAreNoScores) {
    Board board;
    board.Open();
    EXPECT_FALSE(board.manager->HasScores());
    for (int i = 0; i < 10; ++i) board.ExpectEmptyPlace(i);
    // The fade must be available even when there is nothing to show.
    EXPECT_NE(board.manager->CanvasFade(), nullptr);
}

TEST(HighScoreBoard, ThreeResultsFillTheFirstThreePlacesBestFirstAndTheRestShowEmpty) {
    Board board;
    // Stored out of order on purpose. Sorted by score they read 900, 420, 150, which is the
    // second, third and first of these dates.
    board.Store({{DateText(2024, 3, 1), 150}, {DateText(2024, 3, 2), 900}, {DateText(2024, 3, 3), 420}});
    board.Open();
    EXPECT_TRUE(board.manager->HasScores());
    const char* ranks[] = {"#1", "#2", "#3"};
    const char* dates[] = {"2024-03-02", "2024-03-03", "2024-03-01"};
    const char* scores[] = {"900", "420", "150"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(board.Filled(i)) << i;
        EXPECT_EQ(board.Text(&Board::Row::rank, i), ranks[i]);
        EXPECT_EQ(board.Text(&Board::Row::date, i), dates[i]) << "the short date, without the time";
        EXPECT_EQ(board.Text(&Board::Row::score, i), scores[i]);
    }
    for (int i = 3; i < 10; ++i) board.ExpectEmptyPlace(i);
    // Row 0 holds a result and row 3 is the first empty place, so this pair shows the difference
    // in colour.
    const Engine::Color filled = board.rows[0].score->GetColor();
    EXPECT_NE(board.rows[3].score->GetColor(), filled) << "an empty place is dimmed";
}

// Another region's writing is the player's own result from before a change of
// settings: it shows. Text that reads as no date at all leaves its place empty.
TEST(HighScoreBoard, AResultWrittenUnderOtherSettingsShowsAndOneWithoutADateLeavesItsPlaceEmpty) {
    Board board;
    // The scores already fall from 300 to 100, so the position in this list is also the place on
    // the board; "yesterday" lands in place 2.
    board.Store({{DateText(2024, 5, 1), 300},
                 {"15.05.2024 20:15:00", 200},
                 {"yesterday", 150},
                 {DateText(2024, 5, 3), 100}});
    board.Open();
    EXPECT_TRUE(board.Filled(1));
    EXPECT_EQ(board.Text(&Board::Row::date, 1), "2024-05-15");
    EXPECT_EQ(board.Text(&Board::Row::score, 1), "200");
    // The undated result keeps its place and the 100 below it does not move up.
    board.ExpectEmptyPlace(2);
    EXPECT_TRUE(board.Filled(3));
    EXPECT_EQ(board.Text(&Board::Row::rank, 3), "#4") << "the places below keep their ranks";
    EXPECT_EQ(board.Text(&Board::Row::score, 3), "100");
}

TEST(HighScoreBoard, ATenthPlaceShowsAndAResultBelowItNever) {
    Board board;
    std::vector<std::pair<std::string, int>> results;
    // Twelve results from 10 to 120. The ten best run from 120 down to 30, so 20 and 10 must be
    // gone.
    for (int i = 1; i <= 12; ++i) results.emplace_back(DateText(2023, 1, i), i * 10);
    board.Store(results);
    board.Open();
    EXPECT_EQ(board.FilledRows(), 10);
    EXPECT_EQ(board.Text(&Board::Row::score, 0), "120");
    EXPECT_EQ(board.Text(&Board::Row::rank, 9), "#10");
    EXPECT_EQ(board.Text(&Board::Row::score, 9), "30");
}

TEST(HighScoreBoard, AFileThatCannotBeReadShowsEmptyRows) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"empty", [](const std::string& path) { HighScoreTests::WriteWholeFile(path, ""); }},
        {"corrupt",
         [](const std::string& path) { HighScoreTests::WriteWholeFile(path, "\x01\x02garbage\xff"); }},
        {"huge",
         [](const std::string& path) {
             // Twice the limit, so the size alone rules the file out.
             HighScoreTests::WriteWholeFile(path,
                                            std::string(General::FileManagement::MAX_FILE_BYTES * 2, '\x07'));
         }},
        {"directory", [](const std::string& path) { std::filesystem::create_directories(path); }},
    };
    for (const Case& c : cases) {
        // A new Board for each case brings its own folder, so one broken file cannot affect the
        // next case.
        Board board;
        c.make(board.FilePath());
        board.Open();
        EXPECT_FALSE(board.manager->HasScores()) << c.name;
        EXPECT_EQ(board.FilledRows(), 0) << c.name;
    }
}

TEST(HighScoreBoard, DividersOfEveryRowAndTheDecorationsWearTheAccentColour) {
    Board board;
    // A single result leaves nine rows empty, and their dividers are checked along with the filled
    // one.
    board.Store({{DateText(2024, 1, 1), 5}});
    board.Open();
    const Engine::Color teal{0.1f, 0.9f, 0.8f, 1.0f};
    // Set after Open, so the colour has to reach images that already exist.
    Quillfen::Vibe::SetColor(teal);
    EXPECT_EQ(board.decoration->GetColor(), teal);
    for (const Board::Row& row : board.rows)
        for (const Engine::UiImage* divider : row.dividers) EXPECT_EQ(divider->GetColor(), teal);
}

namespace {

// Replays for the entries of the scores it is given, and the watches asked of it.
struct StubReplays : Quillfen::EntryReplays {
    // Entries are recognised by their score, not their index, so the scores within a test must be
    // distinct.
    std::vector<int> withReplay;
    std::vector<int> watched;
    // The range is checked before the table is read, so an empty place such as index 5 of three
    // results gives false.
    bool CanWatch(const Table& table, int index) const override {
        return index >= 0 && index < static_cast<int>(table.size()) &&
               std::find(withReplay.begin(), withReplay.end(), table[static_cast<size_t>(index)].Score) !=
                   withReplay.end();
    }
    // Does not check the index: the caller has to ask CanWatch first. The scores are kept in the
    // order of the calls.
    void Watch(const Table& table, int index) override { watched.push_back(table[static_cast<size_t>(index)].Score); }
};

// Ties the static registration to a scope, so a later test does not find a pointer to a destroyed
// stub. It must be declared after the stub, so that it is destroyed first.
struct Serving {
    explicit Serving(Quillfen::EntryReplays* server) { Quillfen::EntryReplays::Serve(server); }
    ~Serving() { Quillfen::EntryReplays::Serve(nullptr); }
};

} // namespace

TEST(HighScoreBoard, OnlyTheRowsWhoseEntryHasAReplayOfferToWatchIt) {
    StubReplays replays;
    // 77 belongs to no stored result and must have no effect. The sorted table is 900, 420, 150,
    // so rows 0 and 2 offer a replay.
    replays.withReplay = {900, 150, 77};
    const Serving serving(&replays);
    Board board;
    board.Store({{DateText(2024, 3, 1), 150}, {DateText(2024, 3, 2), 900}, {DateText(2024, 3, 3), 420}});
    board.Open();
    const bool offered[] = {true, false, true};
    for (int i = 0; i < 10; ++i) {
        const bool expected = i < 3 && offered[i];
        EXPECT_EQ(board.rows[static_cast<size_t>(i)].row->IsWatchable(), expected) << i;
        EXPECT_EQ(board.rows[static_cast<size_t>(i)].watch->Object().ActiveSelf(), expected) << i;
    }

    // Row 1 holds 420, which has no replay, and place 5 is empty.
    board.manager->Watch(1);
    board.manager->Watch(5);
    EXPECT_TRUE(replays.watched.empty()) << "a row without a replay, and an empty place, ask for nothing";
    // Asked for in reverse order, so the expected {150, 900} also shows that a row maps to its own
    // entry.
    board.manager->Watch(2);
    board.manager->Watch(0);
    EXPECT_EQ(replays.watched, (std::vector<int>{150, 900}));
}

TEST(HighScoreBoard, WithNothingThatPlaysReplaysNoRowOffersToWatch) {
    Board board;
    board.Store({{DateText(2024, 3, 1), 150}});
    // No Serving exists here, so this test depends on the others having cleared their
    // registration.
    board.Open();
    EXPECT_FALSE(board.rows[0].row->IsWatchable());
    EXPECT_FALSE(board.rows[0].watch->Object().ActiveSelf());
}
