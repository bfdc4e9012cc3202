/*
 * Runs a real GameManager in a test world and records what it asks of its collaborators. SetUp
 * gives storage a folder of its own and registers the scene builders. A test then sets its flags
 * and calls StartGame, which creates the services, loads the game scene and runs one frame; the
 * scene's builder creates the manager and hands it the probes. The probes belong to the fixture,
 * so their records add up across a restart, while manager points to the latest scene's object.
 * Free functions and constants are inline or constexpr, which lets several source files include
 * this header.
 */
#pragma once

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/AudioContent.h"
#include "core/Constants.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "enemies/IGruntGameManager.h"
#include "game/GameManager.h"
#include "game/IGameScoreManager.h"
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
#include "player/IPlayerGameManager.h"
#include "player/ShooterTestSupport.h"
#include "screens/IGameUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "spawning/ISpawnManager.h"
#include "support/AudioTestSupport.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// The game manager's tests share these: a test table, settings, probes for the
// manager's collaborators and a fixture that runs the game scene.
namespace Testing::Game {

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
using Quillfen::IGruntGameManager;
using Quillfen::IPlayerGameManager;
using Type = General::Audio::Enums::EventClipType;

constexpr float BULLET_TIME_SCALE = 0.25f;
// None of the three starting values is 0 or plain white, so a look that is restored can be told
// from one that is merely reset.
constexpr float INITIAL_EXPOSURE = 0.5f;
constexpr float INITIAL_SATURATION = 5.0f;
inline const Engine::Color INITIAL_FILTER{0.9f, 0.9f, 1.0f, 1.0f};
inline const Engine::Color FLASH_COLOR{1.0f, 1.0f, 0.6f, 1.0f};
inline const Engine::Color HIT_COLOR{1.0f, 0.2f, 0.2f, 1.0f};

// The grunt record's fields the manager reads.
struct GruntRecord {
    // The manager's kill reports accept this test type, so the field names must match the ones
    // they read.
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
inline DifficultyParams Level(float green, float scoreLevel, float slowMotionFactor, float spikesForShield) {
    DifficultyParams params;
    params.ScoreMultiplierLevel = scoreLevel;
    params.TimeScaleDurationMultiplierLevel = slowMotionFactor;
    params.SpikesRequiredForShield = spikesForShield;
    // The other five delays are the same in each entry, so GreenDelay alone tells which entry is
    // in force.
    params.SpawnParameter = {green, 5.0f, 20.0f, 14.0f, 18.0f, 16.0f};
    return params;
}

// The arguments of Level are green delay, score level, slow-motion factor and spikes for the
// shield: entry 2 halves slow motion and asks for six spike kills. The tutorial record stands
// outside the list; its factor of 2 turns a slow motion of 0.5 s into one of 1 s.
inline std::shared_ptr<const GameParamsInfo> TestTable() {
    return std::make_shared<const GameParamsInfo>(
        std::vector<DifficultyParams>{Level(10, 1, 1, 4), Level(11, 2, 1, 5), Level(12, 3, 0.5f, 6)},
        Level(99, 0.5f, 2, 3));
}

// The two flashes differ in colour and in exposure, so a test can tell which one is on the screen.
inline GameManagerSettings TestSettings() {
    GameManagerSettings settings;
    settings.PostProcessingBulletTimeSaturation = -60.0f;
    settings.PostProcessingBulletTimeColor = {0.6f, 1.0f, 0.8f, 1.0f};
    settings.ScreenFlashColor = FLASH_COLOR;
    settings.ScreenflashExposure = 4.0f;
    settings.HitFlashColor = HIT_COLOR;
    settings.HitFlashExposure = 3.0f;
    return settings;
}

// Values are kept in call order, and Reset only counts: it clears nothing, so a game's records are
// still there after the next scene is built.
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
    // Starts at -1 so that it cannot be mistaken for the 0 sent for a level outside the table.
    float level = -1.0f;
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
    // The cast drops the fraction, so 7.9 points read as 7.
    int Score() const override { return static_cast<int>(score); }
    void SetScoreMultiplierLevel(float value) override { level = value; }
    void SetCanApplyScoreMultiplier(bool value) override { canApply = value; }
    // A raise and its removal cancel: steps of 5 and -5 leave 0. The sum is thus what is still in
    // force, while the list shows a raise made twice.
    float LevelMultiplierSum() const {
        float sum = 0.0f;
        for (float step : levelMultiplierSteps) sum += step;
        return sum;
    }
};

// The events that tests raise on this probe, OnGameRestart and OnBackToMainMenu, come from the
// interface; the probe itself only records calls.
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

inline std::shared_ptr<const EventAudioClip> Sound(Type type, bool loops, bool climbs = false) {
    auto clip = std::make_shared<EventAudioClip>();
    clip->SetClipType(type);
    // 8000 * 5 samples at a rate of 8000 on one channel last five seconds, the time a clip that
    // does not loop needs to fall silent.
    clip->SetClips({{std::make_shared<Engine::AudioClip>("tone", 8000, 1, std::vector<float>(8000 * 5, 0.1f)),
                     "", false}});
    clip->SetLoops(loops);
    if (climbs) {
        clip->SetPitchIncrements(true);
        // Both ends of the range are 1.0, so the starting pitch is fixed and not drawn at random.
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
    // The process id keeps test programs that run side by side out of each other's folder.
    fs::path dataFolder = fs::temp_directory_path() / ("quillfen-game-" + std::to_string(::getpid()));
    Engine::PostProcessVolume* volume = nullptr;
    SpawnerProbe spawner;
    ScoreProbe score;
    ScreensProbe screens;
    // Read while the services and the scene are built, so a change after StartGame has no effect
    // until the game scene is built again, and withLoader none at all.
    bool withSpawner = true, withScore = true, withScreens = true, withLoader = true;
    int gameBuilds = 0;
    int menuBuilds = 0;
    GameManager* manager = nullptr;

    void SetUp() override {
        // Order matters: the folder is emptied and the override set before the reload, so that no
        // first-run mark from elsewhere decides which track a test hears.
        fs::remove_all(dataFolder);
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(dataFolder.string());
        Engine::SettingsStore::Reload();
        audio.Attach(test.world);
        test.world.Scenes().Register(SceneNames::GAME, [this](Engine::Runtime& world) { BuildGame(world); });
        test.world.Scenes().Register(SceneNames::MAIN_MENU, [this](Engine::Runtime&) { ++menuBuilds; });
    }
    void TearDown() override {
        // The override goes before the reload, so the settings of this test are not read again for
        // whatever runs next.
        Engine::DataFolder::ResetForTests();
        Engine::SettingsStore::Reload();
        fs::remove_all(dataFolder);
    }

    // These objects are created outside the scene builder and outlast a scene change, which is why
    // tests can still read the time scale and the grading from the main menu.
    void BuildServices() {
        test.Create("TimeUtil")->AddComponent<TimeUtil>(BULLET_TIME_SCALE);
        Engine::SceneObject* post = test.Create("PostProcessing");
        volume = post->AddComponent<Engine::PostProcessVolume>();
        Engine::ColorAdjustments& grading = volume->Add<Engine::ColorAdjustments>();
        // The starting look is in place before the animating component is attached, so that
        // component never meets other values.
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

    // Runs on each load of the game scene: a restart brings a new manager with the same probes,
    // and the flags are read afresh.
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
        // Level 0 is reported after StartGame's one frame. Levels then come one by one, so 2 gives
        // reports 0, 1, 2; with 0 the loop does not run and the tutorial record stays in force.
        StartGame();
        manager->OnGunUnlocked(0);
        for (int k = 1; k <= level; ++k) manager->OnGunUnlocked(k);
    }

    // Needs BuildServices to have run, since volume is null until then.
    Engine::ColorAdjustments& Grading() { return *volume->Get<Engine::ColorAdjustments>(); }
    float Exposure() { return Grading().PostExposure(); }
    int Playing(Type type) { return Testing::PlayingCount(*AudioManager::Instance(), type); }
    // -1 means that no delays have been sent, which differs from the 0 of a level outside the
    // table.
    float GreenDelay() const { return spawner.delays.empty() ? -1.0f : spawner.delays.back().GreenDelay; }
};

} // namespace Testing::Game
