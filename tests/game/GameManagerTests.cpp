#include "game/GameManagerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Game;

// ---- the start
// -------------------------------------------------------------------

TEST_F(GameManagerTest, TheSceneFadesInAndTheSpawnersStartFiveRealSecondsLater) {
    StartGame();
    ASSERT_EQ(GameManager::Instance(), manager);
    ASSERT_EQ(IPlayerGameManager::Instance(), manager) << "the craft reports to this game";
    ASSERT_EQ(IGruntGameManager::Instance(), manager) << "the grunts report to this game";
    ASSERT_EQ(screens.shows.size(), 1u);
    EXPECT_TRUE(screens.shows[0].first);
    EXPECT_FLOAT_EQ(screens.shows[0].second, 3.0f);
    EXPECT_FLOAT_EQ(Exposure(), -10.0f) << "the fade-in starts from the fade exposure";

    // Slow motion does not stretch the start: the wait is in real seconds.
    manager->OnGunUnlocked(0);
    TimeUtil::Instance()->SetTimeScale(0.2f, 10.0f, 0);
    test.RunFor(4.9f);
    EXPECT_TRUE(spawner.canSpawn.empty());
    test.RunFor(0.12f);
    EXPECT_EQ(spawner.canSpawn, std::vector<bool>{true});
}

// ---- difficulty
// ------------------------------------------------------------------

TEST_F(GameManagerTest, TheTutorialRecordHoldsUntilTheFirstUnlockAndThenTheLevelDecides) {
    StartGame();
    EXPECT_TRUE(manager->UseTutorialDifficultyParams());
    struct Step {
        int reportedLevel;
        float greenDelay;
        float scoreLevel;
        int gameStarts;
    };
    // The craft's first report (level 0) selects the tutorial record; every later
    // one the table's entry.
    const Step steps[] = {
        {0, 99, 0.5f, 0},
        {1, 11, 2, 1},
        {2, 12, 3, 1},
        {1, 11, 2, 1},
        {0, 10, 1, 1},
        // Outside the table every field is 0: the spawners keep their delays,
        // scoring gets level 0.
        {3, 0, 0, 1},
        {-1, 0, 0, 1},
        {100, 0, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.reportedLevel);
        manager->OnGunUnlocked(step.reportedLevel);
        EXPECT_FALSE(manager->UseTutorialDifficultyParams());
        EXPECT_FLOAT_EQ(GreenDelay(), step.greenDelay);
        EXPECT_FLOAT_EQ(score.level, step.scoreLevel);
        EXPECT_EQ(screens.gameStarts, step.gameStarts);
    }
    EXPECT_TRUE(manager->HasUnlockedAGun());
    EXPECT_FLOAT_EQ(manager->CurrentDifficultyParams().SpikesRequiredForShield, 0.0f);
}

TEST_F(GameManagerTest, ReportsAfterDeathChangeNothing) {
    StartGameAtLevel(0);
    manager->OnPlayerDied();
    const size_t delaysBefore = spawner.delays.size();
    manager->OnGunUnlocked(1);
    manager->OnBlueGruntKilled(2.0f);
    manager->OnWhiteGruntKilled();
    manager->OnCharacterHit();
    manager->OnPlayerDemoted();
    EXPECT_EQ(spawner.delays.size(), delaysBefore);
    EXPECT_FALSE(manager->HasUnlockedAGun());
    EXPECT_FALSE(manager->GameTrackStarted());
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_EQ(score.demotions, 1) << "only the death's own cut of the income";
}

// ---- kills and slow motion
// ---------------------------------------------------------

TEST_F(GameManagerTest, AKillScoresShakesAndAsksForSlowMotionScaledByTheDifficulty) {
    StartGameAtLevel(0); // tutorial: slow motion lasts twice as long
    GruntRecord grunt;
    grunt.Score = 7.0f;
    grunt.ScoreMultiplier = 0.5f;
    manager->OnGruntKilled(grunt);
    EXPECT_FLOAT_EQ(score.score, 7.0f);
    EXPECT_FLOAT_EQ(score.income, 0.5f);
    EXPECT_FLOAT_EQ(General::Camera::CameraShake::Instance()->ShakeIntensity(), 2.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    test.RunFor(0.96f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    test.RunFor(0.06f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "0.5 s x 2, in real seconds";
}

TEST_F(GameManagerTest, SlowMotionGoesByPriority) {
    StartGameAtLevel(1); // factor 1
    GruntRecord big;
    big.TimeScaleOnDeath = 0.3f;
    big.TimeScaleDurationOnDeath = 1.0f;
    big.TimeScalePriority = 5;
    GruntRecord small;
    small.TimeScaleOnSpikeDeath = 0.9f;
    small.TimeDurationOnSpikeDeath = 3.0f;
    small.TimeScalePriority = 2;

    manager->OnGruntKilled(big);
    manager->OnGruntSpikeKilled(small);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.3f) << "a lower priority does not cut in";
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    manager->OnGruntSpikeKilled(small);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.9f) << "after the slow motion any priority is taken";

    // Beyond the table the factor is 0: the request is too short to be taken.
    manager->OnGunUnlocked(7);
    test.RunFor(3.1f);
    manager->OnGruntKilled(big);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, KillsAfterDeathStillScore) {
    StartGameAtLevel(1);
    manager->OnPlayerDied();
    manager->OnGruntKilled(GruntRecord{});
    manager->OnGruntSpikeKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(score.score, 10.0f);
    EXPECT_FLOAT_EQ(manager->SpikesKilled(), 1.0f);
}

TEST_F(GameManagerTest, SpikeKillsCountTowardTheShieldAndADemotionStartsTheCountAgain) {
    StartGameAtLevel(1); // five spikes raise the shield
    AudioManager* sound = AudioManager::Instance();
    for (int i = 0; i < 3; ++i) {
        manager->OnGruntSpikeKilled(GruntRecord{});
        sound->Play(Type::SpikeKill);
    }
    EXPECT_FLOAT_EQ(manager->SpikesKilled(), 3.0f);
    ASSERT_EQ(sound->Observer(Type::SpikeKill)->CurrentPitchIncrementStep(), 3);
    manager->OnPlayerDemoted();
    EXPECT_FLOAT_EQ(manager->SpikesKilled(), 0.0f);
    EXPECT_EQ(sound->Observer(Type::SpikeKill)->CurrentPitchIncrementStep(), 0)
        << "the spike sound climbs again";
    EXPECT_EQ(score.demotions, 1);

    // Without a craft there is no shield to raise, but the count still starts
    // again at the threshold.
    for (int i = 0; i < 5; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(manager->SpikesKilled(), 0.0f);
    EXPECT_TRUE(score.levelMultiplierSteps.empty());
}

// ---- the reticle
// ---------------------------------------------------------------------

TEST_F(GameManagerTest, TheReticleSpinsOnlyWhileALivingPlayerFires) {
    StartGameAtLevel(0);
    manager->SetIsFiring(true);
    EXPECT_TRUE(screens.firing);
    manager->SetIsFiring(false);
    EXPECT_FALSE(screens.firing);
    manager->OnPlayerDied();
    manager->SetIsFiring(true);
    EXPECT_FALSE(screens.firing);
}

} // namespace
