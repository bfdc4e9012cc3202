/*
 * Checks pausing and leaving a game midway on a real GameManager, TimeUtil and SceneLoader, with
 * two probes in place of the score and the screens. SetUp registers both scenes with builders that
 * count their runs, loads the game scene, runs one frame and reports levels 0 and 1, so each test
 * starts in a scored game. The tests then call the manager directly, advance the test world's
 * clock and read the probes and counters. Leave holds the steps common to the two leaving tests,
 * which differ in the member function they pass and the builds they expect.
 */
#include "core/TimeUtil.h"
#include "game/GameManager.h"
#include "game/IGameScoreManager.h"
#include "platform/time/Time.h"
#include "screens/IGameUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using General::SceneManagement::SceneNames;
using Quillfen::GameManager;

constexpr float PAUSE_TEST_TIME_SCALE = 0.25f;

struct PauseScoreProbe : Quillfen::IGameScoreManager {
    int saves = 0;
    void AddScore(float) override {}
    void AddPerSecondScoreMultiplier(float) override {}
    void AddScoreMultiplierLevelMultiplier(float) override {}
    void OnPlayerDemoted() override {}
    void SaveScore() override { ++saves; }
    int Score() const override { return 0; }
    void SetScoreMultiplierLevel(float) override {}
    void SetCanApplyScoreMultiplier(bool) override {}
};

struct PauseScreensProbe : Quillfen::IGameUIManager {
    std::vector<bool> shows;
    int gameEnds = 0;
    void Show(bool value, float) override { shows.push_back(value); }
    void OnGameStart() override {}
    void OnGameEnd(int) override { ++gameEnds; }
    void SetIsFiring(bool) override {}
};

// A scored game (its first gun unlocked) over the time-scale control and the
// scene loader, with the two scenes it can leave to.
struct GamePauseTest : ::testing::Test {
    Testing::TestWorld test;
    PauseScoreProbe score;
    PauseScreensProbe screens;
    // Set again by the game scene's builder, so after a restart it points to the new scene's
    // manager.
    GameManager* manager = nullptr;
    // Already 1 when a test begins, because SetUp's first load runs the builder; a restart makes
    // it 2.
    int gameBuilds = 0;
    int menuBuilds = 0;

    void SetUp() override {
        test.Create("TimeUtil")->AddComponent<TimeUtil>(PAUSE_TEST_TIME_SCALE);
        test.Create("SceneLoader")->AddComponent<General::SceneManagement::SceneLoader>();
        test.world.Scenes().Register(SceneNames::GAME, [this](Engine::Runtime& world) {
            ++gameBuilds;
            manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
            manager->SetScoreManager(&score);
            manager->SetUiManager(&screens);
        });
        test.world.Scenes().Register(SceneNames::MAIN_MENU, [this](Engine::Runtime&) { ++menuBuilds; });
        test.world.Scenes().LoadFirstScene(SceneNames::GAME);
        test.RunFrames(1);
        // Both reports are needed: after level 0 alone the game is still in the tutorial, where a
        // death saves no score.
        manager->OnGunUnlocked(0);
        manager->OnGunUnlocked(1);
    }

    // Leaving midway: the scene's fade and one load; a death on the way out
    // neither saves a score nor brings the end screen.
    void Leave(void (GameManager::*choice)()) {
        EXPECT_FALSE(manager->IsEnding());
        (manager->*choice)();
        EXPECT_TRUE(manager->IsEnding());
        (manager->*choice)(); // a second word changes nothing
        // Still short of the scene change, so the death reaches the manager that is leaving. The 8
        // s after it cover both the three seconds from a death to its save and the load itself.
        test.RunFor(1.0f);
        manager->OnPlayerDied();
        test.RunFor(8.0f);
        EXPECT_EQ(score.saves, 0);
        EXPECT_EQ(screens.gameEnds, 0);
        // Shown with the scene, faded out once when leaving (a new game shows it again).
        ASSERT_GE(screens.shows.size(), 2u);
        // The size check above guards this index. When it fails it returns from Leave only, and
        // the calling test goes on to its own counts.
        EXPECT_EQ(screens.shows[1], false);
        EXPECT_EQ(std::count(screens.shows.begin(), screens.shows.end(), false), 1);
    }
};

} // namespace

TEST_F(GamePauseTest, APauseHoldsWhatIsLeftOfBulletTime) {
    manager->OnBlueGruntKilled(2.0f);
    manager->SetPaused(false); // not paused: nothing to give back
    test.RunFor(0.5f);
    manager->SetPaused(true);
    manager->SetPaused(true);
    test.RunFor(10.0f);
    EXPECT_TRUE(manager->InBulletTime()) << "the pause took nothing from it";
    manager->SetPaused(false);
    // Of 2 s, 0.5 s passed before the pause, so 1.5 s are left: 1.46 s after resuming it is still
    // on, at 1.54 s it is over.
    test.RunFor(1.46f);
    EXPECT_TRUE(manager->InBulletTime());
    test.RunFor(0.08f);
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(GamePauseTest, APauseOutsideBulletTimeLeavesTheNextOneItsWholeLength) {
    manager->SetPaused(true);
    test.RunFor(3.0f);
    manager->SetPaused(false);
    manager->OnBlueGruntKilled(1.0f);
    // Nothing carries over from the 3 s pause: the full second is still running at 0.96 s and gone
    // at 1.04 s.
    test.RunFor(0.96f);
    EXPECT_TRUE(manager->InBulletTime());
    test.RunFor(0.08f);
    EXPECT_FALSE(manager->InBulletTime());
}

TEST_F(GamePauseTest, ADeathEndsTheGame) {
    EXPECT_FALSE(manager->IsEnding());
    manager->OnPlayerDied();
    EXPECT_TRUE(manager->IsEnding());
    // The save follows the death by three seconds, hence the wait just past them.
    test.RunFor(3.1f);
    EXPECT_EQ(score.saves, 1) << "a death in play still counts";
}

TEST_F(GamePauseTest, RestartMidwayLoadsTheGameOnce) {
    Leave(&GameManager::RestartGame);
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(menuBuilds, 0);
}

TEST_F(GamePauseTest, MainMenuMidwayLoadsTheMenuOnce) {
    Leave(&GameManager::BackToMainMenu);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(menuBuilds, 1);
}
