/*
 * Tests the GameManager through a game from fade-in to ending: difficulty, kills, slow motion,
 * bullet time, flashes, soundtrack and shield. A test reports events by calling the manager,
 * advances the world in real seconds and compares what probes, time scale, grading and sounds
 * show. Of the three fixtures, GameManagerTest has no craft, GameWithCraftTest adds one without
 * guns and a counting shield, and GameWithArmedCraftTest sets a manager beside the armed craft of
 * the shooter tests. Many timed checks come in pairs, just short of and just past the moment of
 * change, so altering a duration means moving both.
 */
#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/AudioContent.h"
#include "core/Constants.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "game/GameManager.h"
#include "game/IGameScoreManager.h"
#include "game/ISpawnManager.h"
#include "movement/TopDownMovement.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "player/CharacterShooter.h"
#include "player/ICharacterSpikeManager.h"
#include "player/ShooterTestSupport.h"
#include "screens/IGameUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "support/AudioTestSupport.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using General::Animation::AnimatablePostProcessUtil;
using General::Audio::AudioManager;
using General::Audio::EventAudioClip;
using General::SceneManagement::SceneLoader;
using General::SceneManagement::SceneNames;
using Quillfen::DifficultyParams;
using Quillfen::GameManager;
using Quillfen::GameManagerSettings;
using Quillfen::GameParamsInfo;
using Type = General::Audio::Enums::EventClipType;

// Given to TimeUtil and expected back as the engine's time scale while bullet time lasts. At this
// speed one real second moves scaled time on by 0.25 s.
constexpr float BULLET_TIME_SCALE = 0.25f;
// The starting look, against which tests check that flashes and bullet time are taken off again.
// As none of the values is 0 or plain white, restoring them cannot be confused with a reset.
constexpr float INITIAL_EXPOSURE = 0.5f;
constexpr float INITIAL_SATURATION = 5.0f;
const Engine::Color INITIAL_FILTER{0.9f, 0.9f, 1.0f, 1.0f};
const Engine::Color FLASH_COLOR{1.0f, 1.0f, 0.6f, 1.0f};
const Engine::Color HIT_COLOR{1.0f, 0.2f, 0.2f, 1.0f};

// The grunt record's fields the manager reads.
struct GruntRecord {
    // A direct kill uses the OnDeath fields and a spike kill the OnSpikeDeath ones, while the
    // priority serves both. The kill reports accept this local type, so its field names must match
    // those they read.
    float Score = 10.0f;
    float ScoreMultiplier = 1.0f;
    float CameraShakeIntensityOnDeath = 2.0f;
    float CameraShakeTimeOnDeath = 0.3f;
    float TimeScaleOnDeath = 0.5f;
    float TimeScaleDurationOnDeath = 0.5f;
    float CameraShakeIntensityOnSpikeDeath = 1.0f;
    float CameraShakeTimeOnSpikeDeath = 0.2f;
    float TimeScaleOnSpikeDeath = 0.8f;
    float TimeDurationOnSpikeDeath = 0.2f;
    int TimeScalePriority = 1;
};

// Entry k of the test table spawns green grunts every 10 + k seconds; the
// tutorial every 99.
DifficultyParams Level(float green, float scoreLevel, float slowMotionFactor, float spikesForShield) {
    DifficultyParams params;
    params.ScoreMultiplierLevel = scoreLevel;
    params.TimeScaleDurationMultiplierLevel = slowMotionFactor;
    params.SpikesRequiredForShield = spikesForShield;
    // Just the first of the six delays varies between entries, which makes GreenDelay a marker for
    // the entry in force.
    params.SpawnParameter = {green, 5.0f, 20.0f, 14.0f, 18.0f, 16.0f};
    return params;
}

// Each Level gives green delay, score level, slow-motion factor and spikes for the shield, in that
// order. Level(11, 2, 1, 5) therefore means score level 2, slow motion as long as asked and a
// shield after five spike kills. The tutorial record is a separate argument and is not reached by
// a level number; level 0 of the list is the entry with 10.
std::shared_ptr<const GameParamsInfo> TestTable() {
    return std::make_shared<const GameParamsInfo>(
        std::vector<DifficultyParams>{Level(10, 1, 1, 4), Level(11, 2, 1, 5), Level(12, 3, 0.5f, 6)},
        Level(99, 0.5f, 2, 3));
}

// Exposures of 4 and 3 and two different colours let a test tell a screen flash from a hit flash,
// also when one comes during the other.
GameManagerSettings TestSettings() {
    GameManagerSettings settings;
    settings.PostProcessingBulletTimeSaturation = -60.0f;
    settings.PostProcessingBulletTimeColor = {0.6f, 1.0f, 0.8f, 1.0f};
    settings.ScreenFlashColor = FLASH_COLOR;
    settings.ScreenflashExposure = 4.0f;
    settings.HitFlashColor = HIT_COLOR;
    settings.HitFlashExposure = 3.0f;
    return settings;
}

// Keeps each call in order instead of the last value, so a test can see both that spawning was
// switched on and that a death then switched it off.
struct SpawnerProbe : Quillfen::ISpawnManager {
    std::vector<bool> canSpawn;
    std::vector<Quillfen::SpawnParameters> delays;
    int resets = 0;
    void SetCanSpawn(bool value) override { canSpawn.push_back(value); }
    void SetSpawnParams(const Quillfen::SpawnParameters& params) override { delays.push_back(params); }
    void Reset() override { ++resets; }
};

struct ScoreProbe : Quillfen::IGameScoreManager {
    float score = 0.0f;
    float income = 0.0f;
    // -1 stands for no level received yet; 0 would look like the value sent for a level outside
    // the table.
    float level = -1.0f;
    // Kept as single steps because a sum could not tell one raise from a raise, a removal and
    // another raise.
    std::vector<float> levelMultiplierSteps;
    bool canApply = true;
    int demotions = 0;
    int saves = 0;
    void AddScore(float increment) override { score += increment; }
    void AddPerSecondScoreMultiplier(float increment) override { income += increment; }
    void AddScoreMultiplierLevelMultiplier(float increment) override {
        levelMultiplierSteps.push_back(increment);
    }
    void OnPlayerDemoted() override { ++demotions; }
    void SaveScore() override { ++saves; }
    // Cuts off the fraction, so two grunts of 10 points reach the end screen as exactly 20.
    int Score() const override { return static_cast<int>(score); }
    void SetScoreMultiplierLevel(float value) override { level = value; }
    void SetCanApplyScoreMultiplier(bool value) override { canApply = value; }
    // What is left of the raises: +2 for the shield counts as 2 while it is up and as 0 once -2
    // has followed.
    float LevelMultiplierSum() const {
        float sum = 0.0f;
        for (float step : levelMultiplierSteps) sum += step;
        return sum;
    }
};

// The restart and menu events that tests raise on this object are inherited from the interface.
// Each Show is kept with its duration, so the first entry is the fade-in and a second one the
// fade-out.
struct ScreensProbe : Quillfen::IGameUIManager {
    std::vector<std::pair<bool, float>> shows;
    int gameStarts = 0;
    std::vector<int> gameEnds;
    bool firing = false;
    void Show(bool value, float duration) override { shows.emplace_back(value, duration); }
    void OnGameStart() override { ++gameStarts; }
    void OnGameEnd(int finalScore) override { gameEnds.push_back(finalScore); }
    void SetIsFiring(bool value) override { firing = value; }
};

// Makes a quiet five-second clip for one event type, from 8000 * 5 samples at a rate of 8000. With
// climbs set, the pitch starts at exactly 1.0, since both ends of its range are equal, and goes up
// in steps of 0.1; the demotion test reads the step counter.
std::shared_ptr<const EventAudioClip> Sound(Type type, bool loops, bool climbs = false) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClipType(type);
    clip->SetClips({{std::make_shared<Engine::AudioClip>("tone", 8000, 1, std::vector<float>(8000 * 5, 0.1f)),
                     "", false}});
    clip->SetLoops(loops);
    if (climbs) {
        clip->SetPitchIncrements(true);
        clip->SetPitchInitialValueRange({1.0f, 1.0f});
        clip->SetPitchStepIncrementNumber(10);
        clip->SetPitchStepIncrementValue(0.1f);
    }
    return clip;
}

// The run-long services the game scene finds (time scale, screen, sound, scene
// loading), the game scene itself with its manager and probes for its
// collaborators, and a main menu. Which collaborators the game scene is given
// is up to each test.
struct GameManagerTest : ::testing::Test {
    Testing::TestWorld test;
    Engine::AudioSystem audio{nullptr};
    // Unique to the process, so that parallel runs of the test program do not empty each other's
    // folder.
    fs::path dataFolder = fs::temp_directory_path() / ("quillfen-game-" + std::to_string(::getpid()));
    Engine::PostProcessVolume* volume = nullptr;
    SpawnerProbe spawner;
    ScoreProbe score;
    ScreensProbe screens;
    // The builders read these, so a test must change them before it starts the game. The first
    // three count again at a restart, while withLoader is read once, when the services are made.
    bool withSpawner = true, withScore = true, withScreens = true, withLoader = true;
    int gameBuilds = 0;
    int menuBuilds = 0;
    GameManager* manager = nullptr;

    void SetUp() override {
        // The folder is emptied before the store is reloaded from it; a mark left behind would
        // make the next first game play the usual track.
        fs::remove_all(dataFolder);
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(dataFolder.string());
        Engine::SettingsStore::Reload();
        audio.Attach(test.world);
        test.world.Scenes().Register(SceneNames::GAME, [this](Engine::Runtime& world) { BuildGame(world); });
        test.world.Scenes().Register(SceneNames::MAIN_MENU, [this](Engine::Runtime&) { ++menuBuilds; });
    }
    void TearDown() override {
        // First the override goes, then the store is reloaded, and only then is the folder
        // deleted, so the store has let go of this test's settings by that time.
        Engine::DataFolder::ResetForTests();
        Engine::SettingsStore::Reload();
        fs::remove_all(dataFolder);
    }

    // Everything here is made outside a scene builder and survives a change of scene. That is what
    // lets a test check the speed and the grading after the manager has gone. It must run before
    // the game scene loads, because the manager works with these services.
    void BuildServices() {
        test.Create("TimeUtil")->AddComponent<TimeUtil>(BULLET_TIME_SCALE);
        Engine::SceneObject* post = test.Create("PostProcessing");
        volume = post->AddComponent<Engine::PostProcessVolume>();
        Engine::ColorAdjustments& grading = volume->Add<Engine::ColorAdjustments>();
        // Set before the animating component is added, so it finds the starting look whichever
        // moment it reads it.
        grading.SetPostExposure(INITIAL_EXPOSURE);
        grading.SetSaturation(INITIAL_SATURATION);
        grading.SetColorFilter(INITIAL_FILTER);
        post->AddComponent<AnimatablePostProcessUtil>();
        test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(12)});
        Quillfen::Content::AudioContent::CreateAudioManager(
            test.world, {Sound(Type::AmbientMusic, true), Sound(Type::GameSoundtrack, true),
                         Sound(Type::FirstRunSoundtrack, true), Sound(Type::BulletTimeStart, false),
                         Sound(Type::BulletTimeEnd, false), Sound(Type::SpikeKill, false, true)});
        if (withLoader) test.Create("SceneLoader")->AddComponent<SceneLoader>();
    }

    // Called by the scene system at each load of the game, not by the tests, so manager changes
    // under them at a restart; a test must let the load happen before it reports to the new game.
    void BuildGame(Engine::Runtime& world) {
        ++gameBuilds;
        world.CreateObject("Camera")->AddComponent<General::Camera::CameraShake>();
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>(TestSettings(), TestTable());
        if (withSpawner) manager->SetSpawnManager(&spawner);
        if (withScore) manager->SetScoreManager(&score);
        if (withScreens) manager->SetUiManager(&screens);
    }

    // The services, then the game scene as the first of the run, then its first
    // frame.
    void StartGame() {
        BuildServices();
        test.world.Scenes().LoadFirstScene(SceneNames::GAME);
        test.RunFrames(1);
    }
    // What the craft reports: its first level before the first frame, later its
    // unlocks.
    void StartGameAtLevel(int level) {
        // With level 0 the loop is skipped and the game stays in the tutorial; with 1 or more it
        // becomes a scored game. The reports go up one at a time, as a craft that gains its guns
        // in turn would make them.
        StartGame();
        manager->OnGunUnlocked(0);
        for (int k = 1; k <= level; ++k) manager->OnGunUnlocked(k);
    }

    Engine::ColorAdjustments& Grading() { return *volume->Get<Engine::ColorAdjustments>(); }
    float Exposure() { return Grading().PostExposure(); }
    int Playing(Type type) { return Testing::PlayingCount(*AudioManager::Instance(), type); }
    // The latest delays count; -1 shows that none have arrived, which no entry of the table could
    // produce.
    float GreenDelay() const { return spawner.delays.empty() ? -1.0f : spawner.delays.back().GreenDelay; }
};

// ---- the start
// -------------------------------------------------------------------

TEST_F(GameManagerTest, TheSceneFadesInAndTheSpawnersStartFiveRealSecondsLater) {
    StartGame();
    ASSERT_EQ(GameManager::Instance(), manager);
    ASSERT_EQ(screens.shows.size(), 1u);
    EXPECT_TRUE(screens.shows[0].first);
    EXPECT_FLOAT_EQ(screens.shows[0].second, 3.0f);
    EXPECT_FLOAT_EQ(Exposure(), -10.0f) << "the fade-in starts from the fade exposure";

    // Slow motion does not stretch the start: the wait is in real seconds.
    manager->OnGunUnlocked(0);
    // Priority 0 is enough as nothing else is slowing time, and 10 s outlast the test. At a fifth
    // of the speed 5.02 real seconds are about 1 scaled one, so a wait in scaled time would leave
    // the second check without its true.
    TimeUtil::Instance()->SetTimeScale(0.2f, 10.0f, 0);
    test.RunFor(4.9f);
    EXPECT_TRUE(spawner.canSpawn.empty());
    test.RunFor(0.12f);
    EXPECT_EQ(spawner.canSpawn, std::vector<bool>{true});
}

// ---- difficulty
// ------------------------------------------------------------------

TEST_F(GameManagerTest, TheTutorialRecordHoldsUntilTheFirstUnlockAndThenTheLevelDecides) {
    // The steps run in order on one manager. The game starts once, at the first level above 0, and
    // gameStarts stays at 1 from then on; a later return to level 0 gives the table's own entry,
    // 10, and not the tutorial's 99.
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
        // For a report of level 2 the entry is Level(12, 3, 0.5f, 6), so the spawners get 12 and
        // the score level 3.
        EXPECT_FLOAT_EQ(GreenDelay(), step.greenDelay);
        EXPECT_FLOAT_EQ(score.level, step.scoreLevel);
        EXPECT_EQ(screens.gameStarts, step.gameStarts);
    }
    EXPECT_TRUE(manager->HasUnlockedAGun());
    // The last report was level 100, outside the table, so the record in force has 0 in this field
    // too.
    EXPECT_FLOAT_EQ(manager->CurrentDifficultyParams().SpikesRequiredForShield, 0.0f);
}

TEST_F(GameManagerTest, ReportsAfterDeathChangeNothing) {
    // At level 0 the scored game has not begun, so the level 1 report after the death would start
    // it and its track if it were let through.
    StartGameAtLevel(0);
    manager->OnPlayerDied();
    // The number of messages is compared, not their content, because a report let through with the
    // same delays would otherwise go unnoticed.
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
    // Differs from the default of 10, so the score can only match if the record's own field was
    // read.
    grunt.Score = 7.0f;
    grunt.ScoreMultiplier = 0.5f;
    manager->OnGruntKilled(grunt);
    EXPECT_FLOAT_EQ(score.score, 7.0f);
    EXPECT_FLOAT_EQ(score.income, 0.5f);
    EXPECT_FLOAT_EQ(General::Camera::CameraShake::Instance()->ShakeIntensity(), 2.0f);
    // No frame has run since the kill: the slow motion takes hold within the report.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    // 0.5 s from the record times the tutorial's factor of 2 makes 1 s; the checks stand at 0.96 s
    // and 1.02 s.
    test.RunFor(0.96f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    test.RunFor(0.06f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "0.5 s x 2, in real seconds";
}

TEST_F(GameManagerTest, SlowMotionGoesByPriority) {
    StartGameAtLevel(1); // factor 1
    // The two records clash on purpose: big asks for a stronger slow motion at priority 5, small
    // for a weaker and longer one at priority 2.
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
    // With factor 1 the big grunt's slow motion lasts its full second, so at 1.1 s nothing is left
    // that could outrank the small one.
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    manager->OnGruntSpikeKilled(small);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.9f) << "after the slow motion any priority is taken";

    // Beyond the table the factor is 0: the request is too short to be taken.
    manager->OnGunUnlocked(7);
    // Waits out the small grunt's 3 s, so that the speed is back to 1 and a request that was taken
    // would show.
    test.RunFor(3.1f);
    // 1 s times factor 0 leaves a duration of 0, and the speed stays normal in spite of the high
    // priority.
    manager->OnGruntKilled(big);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, KillsAfterDeathStillScore) {
    StartGameAtLevel(1);
    manager->OnPlayerDied();
    manager->OnGruntKilled(GruntRecord{});
    manager->OnGruntSpikeKilled(GruntRecord{});
    // The 10 points come from the direct kill alone: a spike kill raises the spike count but adds
    // no score.
    EXPECT_FLOAT_EQ(score.score, 10.0f);
    EXPECT_FLOAT_EQ(manager->SpikesKilled(), 1.0f);
}

TEST_F(GameManagerTest, SpikeKillsCountTowardTheShieldAndADemotionStartsTheCountAgain) {
    StartGameAtLevel(1); // five spikes raise the shield
    AudioManager* sound = AudioManager::Instance();
    for (int i = 0; i < 3; ++i) {
        manager->OnGruntSpikeKilled(GruntRecord{});
        // Played by the test itself; the step of 3 below matches these three plays, so the reports
        // add none of their own.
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

// ---- bullet time
// -------------------------------------------------------------------

TEST_F(GameManagerTest, BulletTimeSlowsLocksGradesAndRaisesTheScoreLevelUntilItEnds) {
    StartGameAtLevel(1);
    manager->OnBlueGruntKilled(2.0f);
    EXPECT_TRUE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE);
    EXPECT_TRUE(TimeUtil::Instance()->BlockChange());
    EXPECT_EQ(Playing(Type::BulletTimeStart), 1);
    // Bullet time adds 5 to the score level multiplier, in a single step at its start.
    EXPECT_EQ(score.levelMultiplierSteps, std::vector<float>{5.0f});

    manager->OnGruntKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE) << "no other slow motion gets in";
    // The look comes on in scaled time: its second takes four real ones at a
    // quarter of the speed, so when these two real seconds of bullet time are
    // over it is half way.
    test.RunFor(1.98f);
    EXPECT_TRUE(manager->InBulletTime());
    // Half of the way from 5 to -60 is -27.5. At 1.98 s scaled time has moved 0.495 s, a little
    // short of half, which the tolerance of 1.0 allows for.
    EXPECT_NEAR(Grading().Saturation(), INITIAL_SATURATION + (-60.0f - INITIAL_SATURATION) * 0.5f, 1.0f);
    test.RunFor(0.04f);
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(TimeUtil::Instance()->BlockChange());
    EXPECT_EQ(Playing(Type::BulletTimeEnd), 1);
    // The end takes off exactly what the start added, so the steps sum to 0; otherwise each bullet
    // time would leave the score level changed.
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Grading().Saturation(), INITIAL_SATURATION) << "the look is taken off again";
    // The lock is gone, so an ordinary kill slows time again with its own scale of 0.5.
    manager->OnGruntKilled(GruntRecord{});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
}

// A blue kill during bullet time sets the remaining time to its own duration, whether that
// lengthens or shortens it. Both cases are needed: one that kept the longer time would pass the
// first and fail the second, one that added times would fail both.
TEST_F(GameManagerTest, ASecondBlueKillRestartsBulletTimeWithItsOwnDuration) {
    struct Case {
        const char* name;
        float first, secondAt, second;
    };
    const Case cases[] = {
        {"longer", 2.0f, 1.0f, 3.0f},  // ends at 4 instead of 2
        {"shorter", 4.0f, 1.0f, 1.0f}, // ends at 2 instead of 4
    };
    StartGameAtLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene and one probe, so the steps of the case before must go first.
        score.levelMultiplierSteps.clear();
        manager->OnBlueGruntKilled(c.first);
        test.RunFor(c.secondAt);
        manager->OnBlueGruntKilled(c.second);
        EXPECT_EQ(Playing(Type::BulletTimeStart), 1) << "no second start";
        EXPECT_EQ(score.levelMultiplierSteps, std::vector<float>{5.0f}) << "no second raise";
        // In the longer case this is 3.96 s after the first kill and the next check 4.04 s; in the
        // shorter case they are 1.96 s and 2.04 s.
        test.RunFor(c.second - 0.04f);
        EXPECT_TRUE(manager->InBulletTime());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), BULLET_TIME_SCALE);
        test.RunFor(0.08f);
        EXPECT_FALSE(manager->InBulletTime());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
        // At least five seconds, the length of a clip, so that the next case again counts a single
        // start sound. It also passes the moment when the first kill's own time would have run
        // out, which must not change the speed.
        test.RunFor(std::max(c.first, 5.0f)); // every sound and countdown of this case is over
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(GameManagerTest, BulletTimeOutlivesThePlayersDeath) {
    StartGameAtLevel(1);
    manager->OnBlueGruntKilled(1.0f);
    manager->OnPlayerDied();
    // Past the end of bullet time but short of the three seconds after which the death has its
    // outcome. Speed and score level must be given back even though the player is dead.
    test.RunFor(1.1f);
    EXPECT_FALSE(manager->InBulletTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{5.0f, -5.0f}));
}

// ---- flashes
// -----------------------------------------------------------------------

TEST_F(GameManagerTest, AFlashRisesIsHeldAndFallsAndASecondScreenFlashIsIgnored) {
    StartGame();
    test.RunFor(3.1f); // the fade-in is over
    manager->ScreenFlash();
    EXPECT_TRUE(manager->IsFlashing());
    // By now the rise is complete, so the exposure has reached the value from the settings and no
    // longer depends on the frame.
    test.RunFor(0.6f);
    EXPECT_FLOAT_EQ(Exposure(), 4.0f);
    EXPECT_EQ(Grading().ColorFilter(), FLASH_COLOR);
    manager->ScreenFlash();
    // The flash lasts about 2.5 s: it is on at 2.46 s and off at 2.52 s. Had the second call, made
    // at 0.6 s, started it anew, it would still be on.
    test.RunFor(1.86f); // 2.46 s since the flash began
    EXPECT_TRUE(manager->IsFlashing()) << "the ignored flash does not prolong it";
    test.RunFor(0.06f);
    EXPECT_FALSE(manager->IsFlashing());
    // IsFlashing turns false before the screen is back to normal; the fall takes a little longer
    // and needs this extra time.
    test.RunFor(0.6f);
    EXPECT_FLOAT_EQ(Exposure(), INITIAL_EXPOSURE);
    EXPECT_EQ(Grading().ColorFilter(), INITIAL_FILTER);
}

TEST_F(GameManagerTest, AHitFlashDuringAFlashKeepsItsColourAndHoldsItFromTheHit) {
    StartGame();
    test.RunFor(3.1f);
    // Counts the frames a flash still lasts. The limit of 1000 makes a flash that never ends fail
    // the comparison and not hang the test.
    const auto framesUntilTheFlashEnds = [this] {
        int frames = 0;
        while (manager->IsFlashing() && frames < 1000) {
            test.RunFrames(1);
            ++frames;
        }
        return frames;
    };
    manager->ScreenFlash();
    const int aFlashsFrames = framesUntilTheFlashEnds();
    // Lets the fall finish, so the second flash starts from the same look as the first.
    test.RunFor(1.0f);

    manager->ScreenFlash();
    test.RunFor(2.0f);
    manager->HitFlash();
    // 4.46 s after the flash began and 2.46 s after the hit: the first flash alone would be long
    // over, so the hold has to count from the hit.
    test.RunFor(2.46f);
    EXPECT_TRUE(manager->IsFlashing());
    EXPECT_EQ(Grading().ColorFilter(), FLASH_COLOR);
    // The 2.46 s already run are turned into frames and added to those still counted. Rounding to
    // the nearest keeps a quotient just under a whole number from losing a frame.
    EXPECT_EQ(framesUntilTheFlashEnds() + static_cast<int>(std::lround(2.46f / Testing::TestWorld::FRAME)),
              aFlashsFrames)
        << "held as long as a new flash, counted from the hit's own frame";

    test.RunFor(1.0f);
    // With no flash under way the same call now shows the hit's own colour and exposure, unlike
    // the hit above.
    manager->HitFlash();
    test.RunFor(0.6f);
    EXPECT_EQ(Grading().ColorFilter(), HIT_COLOR);
    EXPECT_FLOAT_EQ(Exposure(), 3.0f);
}

// ---- the soundtrack
// ------------------------------------------------------------------

TEST_F(GameManagerTest, TheFirstScoredGameOnADevicePlaysTheFirstRunTrackAndMarksItAtOnce) {
    StartGameAtLevel(0);
    AudioManager::Instance()->Play(Type::AmbientMusic);
    EXPECT_FALSE(Engine::SettingsStore::HasKey(Quillfen::Constants::FIRST_RUN_KEY));
    // Level 1 makes this a scored game. Within the one call the first-run track starts, the
    // ambient music stops and the mark is written, so the checks need no frame in between.
    manager->OnGunUnlocked(1);
    EXPECT_TRUE(manager->IsPlayingFirstRunSong());
    EXPECT_TRUE(manager->GameTrackStarted());
    EXPECT_EQ(Playing(Type::FirstRunSoundtrack), 1);
    EXPECT_EQ(Playing(Type::GameSoundtrack), 0);
    EXPECT_EQ(Playing(Type::AmbientMusic), 0);
    // Opens the file directly, because only its content shows that the mark would outlast the
    // program.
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
    // About eight seconds pass from the choice to the load. The assertion after it guards manager,
    // which the new scene's builder has set again.
    test.RunFor(8.1f);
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
    // The spawners start after five seconds; dying later is what makes the record {true, false}
    // and not a lone false.
    test.RunFor(5.1f);
    manager->OnPlayerDied();
    EXPECT_FALSE(manager->IsPlayerAlive());
    EXPECT_EQ(spawner.canSpawn, (std::vector<bool>{true, false}));
    EXPECT_FALSE(score.canApply);
    EXPECT_EQ(score.demotions, 1);

    // 2.9 s and 3.1 s after the death stand on either side of the moment the scene starts to fade
    // out.
    test.RunFor(2.9f);
    EXPECT_EQ(screens.shows.size(), 1u);
    test.RunFor(0.2f);
    ASSERT_EQ(screens.shows.size(), 2u);
    EXPECT_FALSE(screens.shows[1].first) << "the scene fades out";
    EXPECT_EQ(score.saves, 0);
    EXPECT_TRUE(screens.gameEnds.empty());
    EXPECT_EQ(Playing(Type::AmbientMusic), 0) << "the soundtrack never started, so nothing takes its place";

    // Now 10.9 s after the death, then 11.2 s. The spawner is reset with the load and not when the
    // fade begins, so both counters change between these two checks.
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
    // A second death must neither save again nor start the three seconds anew.
    manager->OnPlayerDied();
    manager->OnGruntKilled(GruntRecord{}); // the death explosion's victim still counts
    test.RunFor(3.1f);
    EXPECT_EQ(score.saves, 1);
    // 10 points before the death and 10 after it: the final score is read when the end screen
    // opens, not at the moment of death.
    EXPECT_EQ(screens.gameEnds, std::vector<int>{20});

    test.RunFor(30.0f);
    EXPECT_EQ(gameBuilds, 1) << "the end screen waits for a choice";
    screens.OnBackToMainMenu.Raise();
    test.RunFor(1.0f);
    // Taken in the middle of the fade-out. A fade started again would begin from a brighter
    // picture, so a lower value one frame later shows that the later choices were ignored.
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
    // The score is saved at three seconds as usual; the missing screen only changes what follows,
    // which is a restart and a warning in the log.
    test.RunFor(3.1f);
    EXPECT_EQ(score.saves, 1);
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Warning,
                             "GameManager: no end screen in this scene; the game restarts."),
              1);
    test.RunFor(8.1f);
    EXPECT_EQ(gameBuilds, 2);
}

TEST_F(GameManagerTest, WithNoCollaboratorsAWholeGameStillRunsToTheNextScene) {
    withSpawner = withScore = withScreens = false;
    // Starts in the tutorial and unlocks level 1 below, so the reports pass through both kinds of
    // game without a spawner, a score, screens or a craft.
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
    test.RunFor(11.2f);
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(
        test.log.Count(Engine::LogLevel::Warning, "GameManager: no SceneLoader; loading the scene directly."),
        1);
}

TEST_F(GameManagerTest, LeavingDuringBulletTimeOrAFlashLeavesTheNextSceneAtNormalSpeedAndLook) {
    StartGameAtLevel(1);
    test.RunFor(3.1f);
    // A minute of bullet time cannot end by itself in the two seconds after it, so the normal
    // speed found there is the result of leaving.
    manager->OnBlueGruntKilled(60.0f);
    manager->ScreenFlash();
    test.RunFor(1.0f);
    // Goes past the manager's own restart and menu choices. The manager learns of it only by being
    // removed with its scene, and has to give back speed, lock and look at that point.
    test.world.Scenes().LoadScene(SceneNames::MAIN_MENU);
    test.RunFrames(1);
    ASSERT_EQ(menuBuilds, 1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(TimeUtil::Instance()->BlockChange());
    // Time for the look to return, which is animated; the speed and the lock are checked before it
    // because they must be right at once.
    test.RunFor(1.1f);
    EXPECT_FLOAT_EQ(Grading().Saturation(), INITIAL_SATURATION);
    EXPECT_EQ(Grading().ColorFilter(), INITIAL_FILTER);
    EXPECT_FLOAT_EQ(Exposure(), INITIAL_EXPOSURE);
}

// ---- with the craft
// -------------------------------------------------------------------

// A shield that only counts what is asked of it.
struct ShieldProbe : Quillfen::ICharacterSpikeManager {
    bool active = false;
    int switchedOn = 0;
    int spikesBroken = 0;
    void SetCharacterInfo(const Quillfen::CharacterInfo*) override {}
    bool IsActive() const override { return active; }
    void SetIsActive(bool value) override {
        active = value;
        // Counts each call with true, also when the shield is already up, which is how a test sees
        // that it was armed again.
        switchedOn += value ? 1 : 0;
    }
    // The count goes up before it is compared, so the first three hits return true and the fourth
    // false.
    bool DamageASpike() override { return ++spikesBroken < 4; }
};

// The craft as the game scene has it, without guns: it is at its top level from
// the start, so every white grunt raises the shield. Its level-0 report, which
// a craft with guns makes before its first frame, is made by hand.
struct GameWithCraftTest : GameManagerTest {
    ShieldProbe shield;
    // Read inside the scene builder, so a test must clear it before StartWithCraft.
    bool craftHasShield = true;
    Quillfen::CharacterShooter* craft = nullptr;
    General::Movement::TopDownMovement* craftMovement = nullptr;

    void StartWithCraft() {
        BuildServices();
        // Registers the game scene under the same name as SetUp did, with a builder that adds the
        // craft; BuildGame still makes the manager and counts the build.
        test.world.Scenes().Register(SceneNames::GAME, [this](Engine::Runtime& world) {
            BuildGame(world);
            Engine::SceneObject* object = world.CreateObject("Craft");
            object->AddComponent<Engine::PhysicsBody>();
            craftMovement = object->AddComponent<General::Movement::TopDownMovement>(
                General::Movement::TopDownMovementSettings{.movementSpeed = 10.0f});
            Quillfen::CharacterShooterSettings settings;
            // A null pointer here is what makes a craft without a shield.
            settings.spikes = craftHasShield ? &shield : nullptr;
            craft = object->AddComponent<Quillfen::CharacterShooter>(settings);
            // Comes last because both must exist; until then the manager has no craft to shield or
            // to pass hits to.
            manager->SetMainCharacter(craft);
        });
        test.world.Scenes().LoadFirstScene(SceneNames::GAME);
        test.RunFrames(1);
        manager->OnGunUnlocked(0);
    }
};

TEST_F(GameWithCraftTest, TheShieldSelectsTheHardestLevelAndRaisesTheScoreLevelOnce) {
    StartWithCraft();
    // One row is a report and the state expected after it. The rows build on each other:
    // switchedOn is a running total, and levelMultiplier is the sum of all steps so far.
    struct Step {
        const char* what;
        std::function<void()> report;
        bool shieldUp;
        int switchedOn;
        float greenDelay;
        float levelMultiplier;
    };
    const Step steps[] = {
        // Raised in the tutorial: the last entry of the table, not the tutorial
        // record.
        {"white grunt at the top level", [this] { manager->OnWhiteGruntKilled(); }, true, 1, 12, 2},
        {"another one re-arms it", [this] { manager->OnWhiteGruntKilled(); }, true, 2, 12, 2},
        {"a level change under the shield", [this] { manager->OnGunUnlocked(1); }, true, 2, 12, 2},
        {"enough spike kills re-arm it too",
         [this] {
             // Six kills, since the last entry, Level(12, 3, 0.5f, 6), is in force under the
             // shield and asks for six.
             for (int i = 0; i < 6; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
         },
         true, 3, 12, 2},
        // Lowered: the entry of the craft's level (0 for a craft without guns).
        {"its time runs out", [this] { manager->ActivateCharacterShield(false); }, false, 3, 10, 0},
        {"spike kills raise it again",
         [this] {
             // Four kills now: with the shield down the entry of level 0 applies, and it asks for
             // four.
             for (int i = 0; i < 4; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
         },
         true, 4, 12, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.report();
        EXPECT_EQ(shield.active, step.shieldUp);
        EXPECT_EQ(shield.switchedOn, step.switchedOn);
        // Under the shield the delay is 12 throughout, even after a report of level 1. Once
        // lowered it is 10 and not 11, because the level is then asked of the craft and not taken
        // from the last report.
        EXPECT_FLOAT_EQ(GreenDelay(), step.greenDelay);
        EXPECT_FLOAT_EQ(score.LevelMultiplierSum(), step.levelMultiplier);
        // Reaching the threshold puts the count back to 0, so it is 0 after the rows with spike
        // kills as well.
        EXPECT_FLOAT_EQ(manager->SpikesKilled(), 0.0f);
    }
}

TEST_F(GameWithCraftTest, ACraftWithoutAShieldGetsNeitherTheBonusNorTheHardestLevel) {
    craftHasShield = false;
    StartWithCraft();
    // Sets the delay to 11 first; the 10 below shows that the white kills chose the record again,
    // by the craft's own level 0.
    manager->OnGunUnlocked(1);
    manager->OnWhiteGruntKilled();
    manager->OnWhiteGruntKilled();
    EXPECT_FLOAT_EQ(score.LevelMultiplierSum(), 0.0f);
    EXPECT_FLOAT_EQ(GreenDelay(), 10.0f) << "the entry of the craft's own level";
}

TEST_F(GameWithCraftTest, InBulletTimeTheCraftRunsOnRealTime) {
    StartWithCraft();
    manager->OnBlueGruntKilled(1.0f);
    EXPECT_TRUE(craftMovement->UsingUnscaledTime());
    // Bullet time ends after its own second although the tutorial's factor of 2 is in force: that
    // factor stretches the slow motion of kills, not this.
    test.RunFor(1.1f);
    EXPECT_FALSE(craftMovement->UsingUnscaledTime());
}

TEST_F(GameWithCraftTest, HitsReachTheCraftOnlyWhileThePlayerLives) {
    StartWithCraft();
    // Raises the shield first, so that a hit breaks a spike and can be counted.
    manager->OnWhiteGruntKilled();
    manager->OnCharacterHit();
    EXPECT_EQ(shield.spikesBroken, 1) << "the shield takes the hit";
    manager->OnPlayerDied();
    // Short of the three seconds after which the game moves on, so the second hit still finds the
    // same craft and manager.
    test.RunFor(1.0f);
    manager->OnCharacterHit();
    EXPECT_EQ(shield.spikesBroken, 1);
}

// A craft with three guns, as the craft's own tests build it, climbing and
// falling through the levels of a four-entry table under and out of the shield.
struct GameWithArmedCraftTest : Testing::Player::ShooterTest {
    SpawnerProbe spawner;
    ScoreProbe score;
    GameManager* manager = nullptr;

    void BuildGame() {
        {
            // The inner braces end this scope before the craft is built, with the manager's probes
            // already set.
            Engine::Runtime::ConstructionScope scope(test.world);
            Engine::SceneObject* object = test.Create("GameManager");
            // The test climbs to level 2 at most, so the delay of 13 in the fourth entry can only
            // come from the shield. With three entries, level 2 and the shield would both give 12.
            manager = object->AddComponent<GameManager>(
                TestSettings(), std::make_shared<const GameParamsInfo>(
                                    std::vector<DifficultyParams>{Level(10, 1, 1, 4), Level(11, 2, 1, 5),
                                                                  Level(12, 3, 1, 6), Level(13, 4, 1, 7)},
                                    Level(99, 0.5f, 2, 3)));
            manager->SetSpawnManager(&spawner);
            manager->SetScoreManager(&score);
            scope.Add(object);
        }
        // The manager has to exist by now, because the craft reports its level 0 while it is built
        // and settles, and that report chooses the tutorial.
        Build();
        manager->SetMainCharacter(shooter);
        test.RunFor(Testing::Player::SETTLE);
    }
    // Reads the last element without a check for an empty list, so BuildGame must have run and the
    // craft must have made its first report.
    float GreenDelay() const { return spawner.delays.back().GreenDelay; }
};

TEST_F(GameWithArmedCraftTest, TheDifficultyFollowsTheCraftsLevelExceptUnderTheShield) {
    BuildGame();
    EXPECT_FLOAT_EQ(GreenDelay(), 99.0f) << "the craft's level 0 chose the tutorial";
    manager->OnWhiteGruntKilled();
    // The white kill gives the craft its next gun; the new level is read only after the time a
    // change of guns needs.
    test.RunFor(Testing::Player::SETTLE);
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FLOAT_EQ(GreenDelay(), 11.0f);
    EXPECT_TRUE(manager->HasUnlockedAGun());

    // Level 1 asks for five spike kills, so the fifth raises the shield.
    for (int i = 0; i < 5; ++i) manager->OnGruntSpikeKilled(GruntRecord{});
    ASSERT_TRUE(shooter->SpikesEnabled());
    EXPECT_FLOAT_EQ(GreenDelay(), 13.0f) << "the shield's entry is the table's last";
    manager->OnWhiteGruntKilled();
    test.RunFor(Testing::Player::SETTLE);
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 2);
    EXPECT_FLOAT_EQ(GreenDelay(), 13.0f) << "a new gun under the shield leaves the difficulty";

    manager->ActivateCharacterShield(false);
    EXPECT_FLOAT_EQ(GreenDelay(), 12.0f) << "the entry of the level the craft has now";
    // One raise of 2 and one removal: the gun gained under the shield adds no step of its own.
    EXPECT_EQ(score.levelMultiplierSteps, (std::vector<float>{2.0f, -2.0f}));

    // The shield is down, so the hit costs the craft a gun: from level 2 back to 1, with the entry
    // of 11, a cut of the income and a flash.
    manager->OnCharacterHit();
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FLOAT_EQ(GreenDelay(), 11.0f);
    EXPECT_EQ(score.demotions, 1);
    EXPECT_TRUE(manager->IsFlashing()) << "a demotion flashes the screen";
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
    // firing is already false here, so a report let through after the death would turn it true and
    // show.
    manager->SetIsFiring(true);
    EXPECT_FALSE(screens.firing);
}

} // namespace
