/*
 * Tests what a game pays for kills and per second of play, and what becomes of the total in the
 * high-score file. A ScoredGame puts a label and a GameScoreManager into a test world over a
 * temporary folder; tests feed it kills, step frames of 1/8 s and compare the whole-number score.
 * The table is read when scoring is made, so a test that needs earlier results stores them,
 * destroys the scoring object and makes it again. SaveScore then writes the file and Stored reads
 * it back. The later tests change this set-up: a folder without write permission, the current
 * date, and a GameManager driving the scoring.
 */
#include "core/Constants.h"
#include "game/GameManager.h"
#include "game/GameParamsInfo.h"
#include "game/GameScoreManager.h"
#include "game/ScoreManager.h"
#include "highscores/FileManagement.h"
#include "highscores/HighScoreTestSupport.h"
#include "highscores/NrbfWriter.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "screens/RegionalDate.h"
#include "support/AsPlayer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using General::Score::ScoreManager;
using Quillfen::GameScoreManager;
using namespace HighScoreTests;

// Frames of 1/8 s add up to whole seconds exactly.
constexpr float SCORE_FRAME = 0.125f;
// Must stay the inverse of SCORE_FRAME (8 x 0.125 = 1), or RunSeconds would no longer run whole
// seconds and the payments counted below would shift.
constexpr int FRAMES_PER_SECOND = 8;

// The score level is what differs between the records made here, so a total tells which record was
// in force.
Quillfen::DifficultyParams DifficultyAt(float scoreLevel) {
    Quillfen::DifficultyParams params;
    params.ScoreMultiplierLevel = scoreLevel;
    params.SpikesRequiredForShield = 10.0f;
    return params;
}

// A game's scoring with a high-score folder of its own and a fixed date.
struct ScoredGame {
    // Declared before the world: members are destroyed in reverse order, so the folder outlives
    // the components that hold paths into it.
    TemporaryFolder folder;
    Testing::TestWorld test;
    ScoreManager* label = nullptr;
    GameScoreManager* rules = nullptr;
    // Read through the lambda in Make at the time it is needed, so a test may set it after
    // construction and the saved entry still carries the new text.
    std::string date = "14/03/2024 17:05:09";

    ScoredGame() { Make(); }
    // Also called again by tests after they destroy the scoring object: label and rules dangle
    // until this points them at the new components, which read the table as it is on disk by then.
    void Make() {
        Engine::SceneObject* object = test.Create("Score");
        label = object->AddComponent<ScoreManager>();
        // The lambda holds this, so a ScoredGame must stay where it was built; the components of a
        // copy would go on reading the first one's date.
        rules = object->AddComponent<GameScoreManager>(
            Quillfen::GameScoreManagerSettings{label, Directory(), [this] { return date; }});
    }
    // The folder is not made here. A test can therefore take its absence as proof that no save has
    // happened.
    std::string Directory() const { return folder.File("data"); }
    std::string FilePath() const {
        return General::FileManagement::JoinPath(Directory(), Quillfen::Constants::HIGHSCORES_FILE_NAME);
    }
    void Store(const EntryList& list) { WriteWholeFile(FilePath(), General::Score::NrbfWriter::Write(list)); }
    // A missing file and an unreadable one both come back as an empty list, so tests that care
    // about the difference check the file itself.
    std::vector<Entry> Stored() const {
        auto list = General::FileManagement::LoadObject(FilePath());
        return list ? list->Scores : std::vector<Entry>{};
    }
    // Payments fall on the frame after each full second: frames 9, 17, 25 and so on. Running n
    // seconds from a fresh start therefore shows n - 1 payments, and tests that want the last one
    // run a single frame more.
    void RunSeconds(int seconds) { test.RunFrames(seconds * FRAMES_PER_SECOND, SCORE_FRAME); }
    // A kill with the record values Score and ScoreMultiplier, as the game manager reports it.
    void Kill(float score, float scoreMultiplier) {
        rules->AddScore(score);
        rules->AddPerSecondScoreMultiplier(scoreMultiplier);
    }
};

// Points are score x level x level multiplier, rounded up. The multiplier starts at 1 and a raise
// is added to it, so the third case pays 10 x 1.5 x (1 + 5) = 90.
TEST(GameScoreManager, AKillPaysItsPointsScaledByTheLevelAndTheMultiplier) {
    struct Case {
        float level;
        float levelMultiplierRaise;
        float score;
        int points;
    };
    const Case cases[] = {
        {2.0f, 0.0f, 1.25f, 3}, // 2.5 rounded up
        {1.0f, 0.0f, 10.0f, 10},
        {1.5f, 5.0f, 10.0f, 90},
        {0.0f, 0.0f, 10.0f, 0}, // a level of 0 pays nothing
    };
    for (const Case& c : cases) {
        ScoredGame game;
        game.rules->SetScoreMultiplierLevel(c.level);
        game.rules->AddScoreMultiplierLevelMultiplier(c.levelMultiplierRaise);
        game.rules->AddScore(c.score);
        EXPECT_EQ(game.rules->Score(), c.points) << c.level << " x " << c.score;
    }
}

// The level scales the income as it scales kills, and rounding up happens at each payment, not on
// the sum: 2.4 a second pays 3 ten times, which is 30 and not 24. Demotion divides the unrounded
// income by four, so 1.5 becomes 0.375 and still pays 1.
TEST(GameScoreManager, TheIncomeIsPaidEverySecondRoundedUpUnderEachScoreLevel) {
    struct Case {
        float level;
        float scoreMultiplier;
        int perSecond;
        int perSecondAfterDemotion;
    };
    const Case cases[] = {
        {1.0f, 2.4f, 3, 1},  // 2.4, then 0.6
        {1.5f, 1.0f, 2, 1},  // 1.5, then 0.375
        {2.0f, 2.0f, 4, 1},  // 4, then 1
        {6.0f, 4.0f, 24, 6}, // 24, then 6
        {0.0f, 4.0f, 0, 0},  // the tutorial's all-zero record
    };
    for (const Case& c : cases) {
        ScoredGame game;
        game.rules->SetScoreMultiplierLevel(c.level);
        game.rules->AddPerSecondScoreMultiplier(c.scoreMultiplier);
        game.RunSeconds(10);
        // The pay-out clock reports each full second on the frame after it.
        EXPECT_EQ(game.rules->Score(), 9 * c.perSecond) << c.level;
        // Frame 81, which brings the tenth payment.
        game.test.RunFrames(1, SCORE_FRAME);
        EXPECT_EQ(game.rules->Score(), 10 * c.perSecond) << c.level;

        game.rules->OnPlayerDemoted();
        // These 32 frames end on frame 113 = 14 x 8 + 1, so all four reduced payments are in and
        // no extra frame is needed.
        game.RunSeconds(4);
        EXPECT_EQ(game.rules->Score(), 10 * c.perSecond + 4 * c.perSecondAfterDemotion) << c.level;
    }
}

TEST(GameScoreManager, TheIncomeRunsOnScaledTimeAndStandsStillWhileStopped) {
    ScoredGame game;
    game.rules->SetScoreMultiplierLevel(1.0f);
    game.rules->AddPerSecondScoreMultiplier(1.0f);
    // Sixteen frames of 0.125 s at half speed make one scaled second, and the seventeenth frame
    // pays it.
    game.test.world.GetClock().timeScale = 0.5f;
    game.RunSeconds(2);
    game.test.RunFrames(1, SCORE_FRAME);
    EXPECT_EQ(game.rules->Score(), 1) << "one payment in two real seconds of half-speed time";

    game.test.world.GetClock().timeScale = 1.0f;
    // Stopping must freeze the clock and not merely hold back the payments. Had the five seconds
    // been counted, one would be due on the first frame after the restart.
    game.rules->SetCanApplyScoreMultiplier(false);
    game.RunSeconds(5);
    EXPECT_EQ(game.rules->Score(), 1);
    game.rules->SetCanApplyScoreMultiplier(true);
    game.test.RunFrames(1, SCORE_FRAME);
    EXPECT_EQ(game.rules->Score(), 1) << "the clock did not run while the income was stopped";
    game.test.RunFrames(8, SCORE_FRAME);
    EXPECT_EQ(game.rules->Score(), 2) << "it goes on from where it stood";
}

TEST(GameScoreManager, DeathQuartersTheIncomeAndStopsThePayOut) {
    ScoredGame game;
    game.rules->SetScoreMultiplierLevel(2.0f);
    // Level 2 gives 5 x 2 = 10 points and an income of 4 x 2 = 8 a second.
    game.Kill(5.0f, 4.0f);
    EXPECT_EQ(game.rules->Score(), 10);
    EXPECT_FLOAT_EQ(game.rules->PerSecondScoreMultiplier(), 8.0f);
    // What the game manager does when the player dies.
    game.rules->SetCanApplyScoreMultiplier(false);
    game.rules->OnPlayerDemoted();
    EXPECT_FLOAT_EQ(game.rules->PerSecondScoreMultiplier(), 2.0f);
    game.RunSeconds(5);
    EXPECT_EQ(game.rules->Score(), 10);
    // Demotion cut the income but left the level at 2, so the same kill pays 10 points again.
    game.Kill(5.0f, 4.0f);
    EXPECT_EQ(game.rules->Score(), 20) << "kills after death still count";
}

// Starting from 1, the third case goes 1 + 2 = 3, 3 + 5 = 8, 8 - 2 = 6. A drop that would pass 1
// stops there, as 1 - 5 does in the first case.
TEST(GameScoreManager, TheLevelMultiplierNeverDropsBelowOne) {
    struct Case {
        std::vector<float> increments;
        std::vector<float> multipliers;
    };
    const Case cases[] = {
        {{-5.0f}, {1.0f}},
        {{5.0f, -5.0f}, {6.0f, 1.0f}},
        {{2.0f, 5.0f, -2.0f}, {3.0f, 8.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        ScoredGame game;
        for (size_t i = 0; i < c.increments.size(); ++i) {
            game.rules->AddScoreMultiplierLevelMultiplier(c.increments[i]);
            EXPECT_FLOAT_EQ(game.rules->ScoreMultiplierLevelMultiplier(), c.multipliers[i]) << i;
        }
    }
}

TEST(GameScoreManager, BulletTimeAndTheShieldRaiseKillsAndIncome) {
    const Quillfen::GameParamsInfo params;
    struct Case {
        bool bulletTime;
        bool shield;
        float multiplier;
    };
    const Case cases[] = {
        {false, false, 1.0f},
        {true, false, 6.0f},
        {false, true, 3.0f},
        {true, true, 8.0f},
    };
    for (const Case& c : cases) {
        ScoredGame game;
        game.rules->SetScoreMultiplierLevel(1.5f);
        // Raises add up and do not multiply: with both active the multiplier is 1 + 5 + 2 = 8, not
        // 6 x 3 = 18.
        if (c.bulletTime) game.rules->AddScoreMultiplierLevelMultiplier(params.BulletTimeScoreMultiplier());
        if (c.shield) game.rules->AddScoreMultiplierLevelMultiplier(params.ActiveShieldScoreMultiplier());
        EXPECT_FLOAT_EQ(game.rules->ScoreMultiplierLevelMultiplier(), c.multiplier);
        game.Kill(1.0f, 1.0f);
        // With the shield alone 1.5 x 3 = 4.5 pays 5 points, while the income below keeps the
        // unrounded 4.5.
        EXPECT_EQ(game.rules->Score(), static_cast<int>(std::ceil(1.5f * c.multiplier)));
        EXPECT_FLOAT_EQ(game.rules->PerSecondScoreMultiplier(), 1.5f * c.multiplier);

        // A raise is taken back by adding its negative, so the same amount must be used at both
        // ends or the multiplier would not return to 1.
        if (c.bulletTime) game.rules->AddScoreMultiplierLevelMultiplier(-params.BulletTimeScoreMultiplier());
        if (c.shield) game.rules->AddScoreMultiplierLevelMultiplier(-params.ActiveShieldScoreMultiplier());
        EXPECT_FLOAT_EQ(game.rules->ScoreMultiplierLevelMultiplier(), 1.0f) << "back when both end";
    }
}

TEST(GameScoreManager, NothingIsWrittenUntilTheGameIsSaved) {
    ScoredGame game;
    game.rules->SetScoreMultiplierLevel(1.0f);
    game.Kill(40.0f, 1.0f);
    // Twenty-four frames hold two payments, on frames 9 and 17, so the total is 40 + 2 = 42.
    game.RunSeconds(3);
    EXPECT_FALSE(std::filesystem::exists(game.Directory()));

    game.rules->SaveScore();
    EXPECT_EQ(game.Stored(), (std::vector<Entry>{Entry(game.date, 42)}));
}

TEST(GameScoreManager, AGameWhoseResultIsNotKeptLeavesTheTableAlone) {
    ScoredGame game;
    game.Store(ListOf({{"older", 50}}));
    const std::string before = ReadWholeFile(game.FilePath());
    // The first scoring object read its table before the file was stored. Without making it anew,
    // it would not know the older entry.
    game.test.world.Destroy(&game.rules->Object());
    game.Make();
    game.rules->SetScoreMultiplierLevel(1.0f);
    game.rules->SetSavesScore(false);
    game.Kill(70.0f, 1.0f);
    game.rules->SaveScore();
    EXPECT_EQ(ReadWholeFile(game.FilePath()), before);
    EXPECT_EQ(game.rules->HighScores()->Scores(), (std::vector<Entry>{Entry("older", 50)}))
        << "not even the table in memory takes it";

    // The refused save used nothing up: the same total can still be saved once saving is allowed.
    game.rules->SetSavesScore(true);
    game.rules->SaveScore();
    EXPECT_EQ(game.Stored(), (std::vector<Entry>{Entry(game.date, 70), Entry("older", 50)}));
}

TEST(GameScoreManager, ASavedGameJoinsTheTableSortedAndCutAtTen) {
    struct Case {
        int score;
        std::vector<int32_t> table;
    };
    const Case cases[] = {
        {55, {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}},
        {5, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
        {10, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}}, // the earlier equal entry stays
        {500, {500, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
    };
    for (const Case& c : cases) {
        ScoredGame game;
        EntryList stored;
        for (int32_t score = 10; score <= 100; score += 10) // stored worst first: the table sorts
            stored.Scores.emplace_back("d" + std::to_string(score), score);
        game.Store(stored);
        game.test.world.Destroy(&game.rules->Object());
        game.Make(); // the table is read when scoring is made

        game.rules->SetScoreMultiplierLevel(1.0f);
        // At level 1, with no income and no frames run, the total is exactly c.score. With the ten
        // stored entries it makes eleven, and the lowest is cut.
        game.rules->AddScore(static_cast<float>(c.score));
        game.rules->SaveScore();
        std::vector<int32_t> scores;
        for (const Entry& entry : game.Stored()) scores.push_back(entry.Score);
        EXPECT_EQ(scores, c.table) << c.score;
        EXPECT_EQ(game.rules->HighScores()->Scores(), game.Stored())
            << "the table in memory is the stored one";
    }
}

TEST(GameScoreManager, AFailedSaveLosesNoStoredResultAndScoringGoesOn) {
    ScoredGame game;
    game.Store(ListOf({{"older", 50}, {"oldest", 40}}));
    const std::string before = ReadWholeFile(game.FilePath());
    game.test.world.Destroy(&game.rules->Object());
    game.Make();
    game.rules->SetScoreMultiplierLevel(1.0f);
    game.Kill(70.0f, 1.0f);

    // This is a switch of AtomicFile itself, not of one file. It has to be cleared before anything
    // else writes, or later saves would fail as well.
    Engine::AtomicFile::FailWritesAfterBytesForTests(size_t{20});
    game.rules->SaveScore();
    Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt);

    EXPECT_EQ(ReadWholeFile(game.FilePath()), before);
    EXPECT_EQ(game.Stored(), (std::vector<Entry>{Entry("older", 50), Entry("oldest", 40)}));
    // Two seconds bring one payment of 1, on the ninth frame: 70 + 1 = 71.
    game.RunSeconds(2);
    EXPECT_EQ(game.rules->Score(), 71);
}

TEST(GameScoreManager, AnUnreadableTableIsKeptAsideAndTheGameStartsANewOne) {
    ScoredGame game;
    // The bytes go in behind the scoring object's back, so it is made again below to meet them
    // while loading.
    WriteWholeFile(game.FilePath(), "not a table");
    game.test.world.Destroy(&game.rules->Object());
    game.Make();
    game.rules->SetScoreMultiplierLevel(1.0f);
    game.rules->AddScore(12.0f);
    game.rules->SaveScore();
    EXPECT_EQ(game.Stored(), (std::vector<Entry>{Entry(game.date, 12)}));
    EXPECT_EQ(ReadWholeFile(game.FilePath() + ".bad"), "not a table");
}

// Only a result that is on the board afterwards is reported saved.
TEST(GameScoreManager, AResultBelowTheStoredTenIsNotReportedSaved) {
    struct Case {
        int score;
        bool reported;
    };
    // 11 pushes out the stored 10 and is reported. A new 10 ranks behind the stored one, lands in
    // eleventh place and is cut, so nothing is reported, just as with 5.
    for (const Case& c : {Case{55, true}, Case{11, true}, Case{10, false}, Case{5, false}}) {
        ScoredGame game;
        EntryList stored;
        for (int32_t score = 100; score >= 10; score -= 10) stored.Scores.emplace_back("d", score);
        game.Store(stored);
        game.test.world.Destroy(&game.rules->Object());
        game.Make();
        int reported = 0;
        game.rules->OnScoreSaved.Subscribe([&](int) { ++reported; });
        game.rules->SetScoreMultiplierLevel(1.0f);
        game.rules->AddScore(static_cast<float>(c.score));
        game.rules->SaveScore();
        EXPECT_EQ(reported, c.reported ? 1 : 0) << c.score;
    }
}

// The game's data folder takes no new files: its table is still read (the
// board shows it) and stays exactly as it was, and nothing but the folder's
// own warning is said.
TEST(GameScoreManager, AReadOnlyDataFolderIsReadAndLeftAsItIs) {
    namespace fs = std::filesystem;
    TemporaryFolder scratch;
    const fs::path saved = fs::path(scratch.Path()) / "saved";
    // The table lies in "data" below the folder given to SetOverride further down, which is where
    // scoring looks when it gets no folder of its own.
    const fs::path table = saved / "data" / Quillfen::Constants::HIGHSCORES_FILE_NAME;
    const EntryList stored = ListOf({{"older", 50}, {"oldest", 40}});
    WriteWholeFile(table.string(), General::Score::NrbfWriter::Write(stored));
    const std::string before = ReadWholeFile(table.string());
    const auto readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // The execute bits stay on so the folders can still be entered and the table read; without the
    // write bits no file can be made, renamed or removed in them.
    for (const fs::path& folder : {fs::path(scratch.Path()), saved, saved / "data"})
        fs::permissions(folder, readAndEnter);

    Testing::AsPlayer([&] {
        Engine::DataFolder::SetOverride(saved.string());
        Testing::TestWorld test;
        Engine::SceneObject* object = test.Create("Score");
        ScoreManager* label = object->AddComponent<ScoreManager>();
        GameScoreManager* rules = object->AddComponent<GameScoreManager>(
            Quillfen::GameScoreManagerSettings{label, std::nullopt, [] { return std::string("today"); }});
        // A failed ASSERT returns from this lambda and not from the test, so the permissions are
        // still put back below.
        ASSERT_NE(rules->HighScores(), nullptr);
        EXPECT_EQ(rules->HighScores()->Scores(), stored.Scores);
        int reportedSaved = 0;
        rules->OnScoreSaved.Subscribe([&](int) { ++reportedSaved; });
        rules->SetScoreMultiplierLevel(1.0f);
        rules->AddScore(70.0f);
        rules->SaveScore();
        EXPECT_EQ(reportedSaved, 0);
        EXPECT_EQ(test.log.CountContaining("nothing will be saved"), 1) << "the folder says so, once";
        EXPECT_EQ(test.log.lines.size(), 1u) << "and nothing else does";
    });
    EXPECT_EQ(ReadWholeFile(table.string()), before);
    // One entry means the table alone: no lock file, temporary file or ".bad" copy was left beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(saved / "data"), fs::directory_iterator()), 1);
    // The owner needs write permission again, or the temporary folder could not be emptied and
    // removed.
    for (const fs::path& folder : {fs::path(scratch.Path()), saved, saved / "data"})
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
}

TEST(GameScoreManager, ASavedGameWithoutAGivenDateCarriesTheLocalNow) {
    TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::SceneObject* object = test.Create("Score");
    ScoreManager* label = object->AddComponent<ScoreManager>();
    GameScoreManager* rules = object->AddComponent<GameScoreManager>(
        Quillfen::GameScoreManagerSettings{label, folder.Path(), nullptr});
    // No points were added, and the result still joins the table: a score of 0 is kept while there
    // is room.
    rules->SaveScore();
    ASSERT_EQ(rules->HighScores()->Scores().size(), 1u);
    const std::string date = rules->HighScores()->Scores()[0].DateText();
    EXPECT_TRUE(General::RegionalDate().Parse(date)) << "the board reads it back: " << date;
}

// The game manager and scoring together: a game ends 3 real seconds after the
// player's death, and only a game in which a gun was unlocked is recorded.
TEST(GameScoreManager, OnlyAScoredGameIsRecordedWhenItEnds) {
    struct Case {
        const char* name;
        int unlockedLevel;
        std::vector<Entry> stored;
    };
    const std::string date = "02/11/31 08:45:30";
    // The scored game runs at level 2. The first kill pays 3.5 x 2 = 7 and sets an income of 2 x 2
    // = 4, two payments add 8, and the kill after death adds 7 more: 22 in all.
    const Case cases[] = {
        {"death in the tutorial", 0, {}},
        {"death in a scored game", 1, {Entry(date, 7 + 2 * 4 + 7)}},
    };
    for (const Case& c : cases) {
        ScoredGame game;
        game.date = date;
        const Quillfen::GameParamsInfo table({DifficultyAt(1.0f), DifficultyAt(2.0f)}, DifficultyAt(1.0f));
        auto* manager =
            game.test.Create("GameManager")
                ->AddComponent<Quillfen::GameManager>(Quillfen::GameManagerSettings{},
                                                      std::make_shared<Quillfen::GameParamsInfo>(table));
        manager->SetScoreManager(game.rules);
        // Level 0 on its own leaves the game in the tutorial; unlocking level 1 as well makes it a
        // scored one.
        for (int level = 0; level <= c.unlockedLevel; ++level) manager->OnGunUnlocked(level);
        const auto kill = [&] { manager->OnGruntKilled(3.5f, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0); };
        kill();
        game.RunSeconds(2);
        // Brings the second payment before death stops the income.
        game.test.RunFrames(1, SCORE_FRAME);
        manager->OnPlayerDied();
        kill(); // the death blast's victims still count
        // Two seconds after death lie before the 3-second end and four lie past it, so the file is
        // looked for on both sides of that moment.
        game.RunSeconds(2);
        EXPECT_FALSE(std::filesystem::exists(game.FilePath())) << c.name << ": not before the game is over";
        game.RunSeconds(2);
        EXPECT_EQ(game.Stored(), c.stored) << c.name;
    }
}

} // namespace
