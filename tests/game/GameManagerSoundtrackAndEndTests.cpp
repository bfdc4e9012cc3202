/*
 * Exercises the choice of soundtrack and the ways a game ends: a death in the tutorial or in a
 * scored game, a choice on the end screen, missing collaborators, and a scene change in the middle
 * of an effect. Each test builds its scene through the shared fixture, reports events to the
 * manager, runs the clock and reads probes, sounds and build counts. The with... flags must be set
 * before the start call, since the builders read them. Many waits sit on either side of two spans:
 * three seconds from a death to its outcome, and about eight from a fade-out to the load.
 */
#include "game/GameManagerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Game;

// ---- the soundtrack
// ------------------------------------------------------------------

TEST_F(GameManagerTest, TheFirstScoredGameOnADevicePlaysTheFirstRunTrackAndMarksItAtOnce) {
    // Level 0 leaves the game in the tutorial, so no track has started and the key is still absent
    // from the emptied data folder.
    StartGameAtLevel(0);
    AudioManager::Instance()->Play(Type::AmbientMusic);
    EXPECT_FALSE(Engine::SettingsStore::HasKey(Quillfen::Constants::FIRST_RUN_KEY));
    manager->OnGunUnlocked(1);
    EXPECT_TRUE(manager->IsPlayingFirstRunSong());
    EXPECT_TRUE(manager->GameTrackStarted());
    EXPECT_EQ(Playing(Type::FirstRunSoundtrack), 1);
    EXPECT_EQ(Playing(Type::GameSoundtrack), 0);
    EXPECT_EQ(Playing(Type::AmbientMusic), 0);
    // Read from the file itself, with no frame run since the unlock, which proves that the mark
    // reached the disk within that call.
    std::ifstream saved(dataFolder / Engine::SettingsStore::FILE_NAME);
    std::string line;
    std::getline(saved, line);
    EXPECT_EQ(line, "FirstRun=1") << "written when the game starts, not when it ends";

    // Death: three seconds later the track gives way to the ambient music.
    manager->OnPlayerDied();
    test.RunFor(2.9f);
    EXPECT_EQ(Playing(Type::FirstRunSoundtrack), 1);
    test.RunFor(0.2f);
    EXPECT_EQ(Playing(Type::FirstRunSoundtrack), 0);
    EXPECT_EQ(Playing(Type::AmbientMusic), 1);

    // The next game, in a fresh scene, plays the usual soundtrack.
    screens.OnGameRestart.Raise();
    test.RunFor(8.1f);
    // The rebuilt scene has replaced manager, so the test stops here if there was no rebuild
    // rather than report to the old one.
    ASSERT_EQ(gameBuilds, 2);
    manager->OnGunUnlocked(0);
    manager->OnGunUnlocked(1);
    EXPECT_FALSE(manager->IsPlayingFirstRunSong());
    EXPECT_EQ(Playing(Type::GameSoundtrack), 1);
    EXPECT_EQ(Playing(Type::FirstRunSoundtrack), 0);
    EXPECT_EQ(Playing(Type::AmbientMusic), 0);
}

// ---- the end
// -------------------------------------------------------------------------

TEST_F(GameManagerTest, ADeathInTheTutorialRestartsTheGameWithoutSavingOrAnEndScreen) {
    StartGameAtLevel(0);
    // Past the five seconds the spawners wait, so canSpawn already holds true and the death
    // appends false.
    test.RunFor(5.1f);
    manager->OnPlayerDied();
    EXPECT_FALSE(manager->IsPlayerAlive());
    EXPECT_EQ(spawner.canSpawn, (std::vector<bool>{true, false}));
    EXPECT_FALSE(score.canApply);
    EXPECT_EQ(score.demotions, 1);

    test.RunFor(2.9f);
    EXPECT_EQ(screens.shows.size(), 1u);
    test.RunFor(0.2f);
    ASSERT_EQ(screens.shows.size(), 2u);
    EXPECT_FALSE(screens.shows[1].first) << "the scene fades out";
    EXPECT_EQ(score.saves, 0);
    EXPECT_TRUE(screens.gameEnds.empty());
    EXPECT_EQ(Playing(Type::AmbientMusic), 0) << "the soundtrack never started, so nothing takes its place";

    // This reaches 10.9 s after the death, the next step 11.2 s. With the fade-out starting at 3
    // s, the load falls about 8 s later, between the two checks.
    test.RunFor(7.8f);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(spawner.resets, 0);
    test.RunFor(0.3f);
    EXPECT_EQ(spawner.resets, 1);
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(menuBuilds, 0);
}

TEST_F(GameManagerTest, AScoredDeathSavesOnceShowsTheEndScreenAndTheFirstChoiceWins) {
    StartGameAtLevel(1);
    manager->OnGruntKilled(GruntRecord{});
    manager->OnPlayerDied();
    manager->OnPlayerDied();
    manager->OnGruntKilled(GruntRecord{}); // the death explosion's victim still counts
    test.RunFor(3.1f);
    EXPECT_EQ(score.saves, 1);
    // One grunt of 10 points before the death and one after it, still ahead of the end screen,
    // make 20; the repeated death adds no second save.
    EXPECT_EQ(screens.gameEnds, std::vector<int>{20});

    test.RunFor(30.0f);
    EXPECT_EQ(gameBuilds, 1) << "the end screen waits for a choice";
    screens.OnBackToMainMenu.Raise();
    test.RunFor(1.0f);
    const float fadingExposure = Exposure();
    screens.OnGameRestart.Raise();
    screens.OnBackToMainMenu.Raise();
    test.RunFrames(1);
    EXPECT_EQ(screens.shows.size(), 2u) << "faded in once, out once";
    EXPECT_LT(Exposure(), fadingExposure) << "the fade-out goes on rather than starting again";
    test.RunFor(10.0f);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(spawner.resets, 1);
    EXPECT_EQ(score.saves, 1);

    // The manager went with its scene; screens that stayed behind reach nobody.
    screens.OnGameRestart.Raise();
    test.RunFor(9.0f);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(GameManagerTest, WithoutAnEndScreenAScoredDeathRestartsAndSaysSo) {
    withScreens = false;
    StartGameAtLevel(1);
    manager->OnPlayerDied();
    test.RunFor(3.1f);
    EXPECT_EQ(score.saves, 1);
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Warning,
                             "GameManager: no end screen in this scene; the game restarts."),
              1);
    // Together with the 3.1 s above this is 11.2 s after the death, enough for the outcome and the
    // load.
    test.RunFor(8.1f);
    EXPECT_EQ(gameBuilds, 2);
}

TEST_F(GameManagerTest, WithNoCollaboratorsAWholeGameStillRunsToTheNextScene) {
    withSpawner = withScore = withScreens = false;
    StartGameAtLevel(0);
    manager->SetIsFiring(true);
    manager->OnGunUnlocked(1);
    manager->OnGruntKilled(GruntRecord{});
    manager->OnGruntSpikeKilled(GruntRecord{});
    manager->OnWhiteGruntKilled();
    manager->ActivateCharacterShield(true);
    manager->OnCharacterHit();
    manager->OnBlueGruntKilled(0.5f);
    manager->OnPlayerDemoted();
    manager->OnPlayerDied();
    test.RunFor(11.2f);
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, WithoutASceneLoaderTheSceneIsLoadedDirectly) {
    withLoader = false;
    StartGameAtLevel(0);
    manager->OnPlayerDied();
    // An upper bound that also fits the slower way through a SceneLoader; the test does not say
    // how early the direct load comes.
    test.RunFor(11.2f);
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(
        test.log.Count(Engine::LogLevel::Warning, "GameManager: no SceneLoader; loading the scene directly."),
        1);
}

TEST_F(GameManagerTest, LeavingDuringBulletTimeOrAFlashLeavesTheNextSceneAtNormalSpeedAndLook) {
    StartGameAtLevel(1);
    test.RunFor(3.1f);
    // Sixty seconds cannot run out within this test, so a normal speed at the end must come from
    // leaving the scene.
    manager->OnBlueGruntKilled(60.0f);
    manager->ScreenFlash();
    test.RunFor(1.0f);
    // Loaded straight from the world's scenes, not through the manager's own way out, so the
    // speed, the lock and the look have to be restored as the manager goes with its scene.
    test.world.Scenes().LoadScene(SceneNames::MAIN_MENU);
    test.RunFrames(1);
    ASSERT_EQ(menuBuilds, 1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(IPlayerGameManager::Instance(), nullptr) << "the next scene's craft reports to no gone game";
    EXPECT_EQ(IGruntGameManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(TimeUtil::Instance()->BlockChange());
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Grading().Saturation(), INITIAL_SATURATION);
    EXPECT_EQ(Grading().ColorFilter(), INITIAL_FILTER);
    EXPECT_FLOAT_EQ(Exposure(), INITIAL_EXPOSURE);
}

} // namespace
