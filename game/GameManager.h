#pragma once

#include "effects/AnimatablePostProcessParameters.h"
#include "game/GameParamsInfo.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Quillfen {

class CharacterShooter;
class IGameScoreManager;
class IGameUIManager;
class ISpawnManager;

// The game scene's tuning of the game manager: the bullet-time look, the
// fades and the two kinds of flash.
struct GameManagerSettings {
    // Bullet-time post-processing
    Engine::Color PostProcessingBulletTimeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float PostProcessingBulletTimeContrast = 0.0f;
    float PostProcessingBulletTimeSaturation = 0.0f;
    float PostProcessingBulletTimeHueShift = 0.0f;
    float PostProcessingBulletTimeChromaticIntensity = 0.0f;
    float PostProcessingBloomIntensity = 0.0f;

    // Post-processing update
    float PostProcessingAnimationDuration = 1.0f;
    float ScreenFadeAnimationDuration = 3.0f;

    // Fade
    float FadeExposure = -10.0f;

    // Screen flash
    Engine::Color ScreenFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ScreenflashExposure = 10.0f;
    float ScreenFlashLerpAnimationDuration = 0.5f;
    float ScreenFlashAnimationDuration = 2.5f;

    // Hit flash
    Engine::Color HitFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float HitFlashExposure = 10.0f;
};

// Runs one game of the game scene, from its fade-in to the next scene, and is
// the one place the rest of the game reports to: kills, spikes, the player's
// levels, hits and death, the shield. It turns each report into score,
// difficulty, slow motion, bullet time, shakes, flashes, the soundtrack and the
// end of the game. One per game scene, never kept across loads: every game
// starts from a fresh one.
//
// The spawn manager, scoring and the in-game screens are reached through the
// seams below and may be none: then the calls into them are skipped.
class GameManager : public Engine::Component {
public:
    explicit GameManager(GameManagerSettings settings = {},
                         std::shared_ptr<const GameParamsInfo> gameParams = nullptr);

    static GameManager* Instance() { return _instance.Get(); }

    // The scene's references; set while the scene is built.
    void SetMainCharacter(CharacterShooter* mainCharacter);
    CharacterShooter* MainCharacter() const;
    void SetSpawnManager(ISpawnManager* spawnManager) { _spawnManager = spawnManager; }
    void SetScoreManager(IGameScoreManager* scoreManager) { _scoreManager = scoreManager; }
    // Subscribes to the screens' restart and exit choices.
    void SetUiManager(IGameUIManager* uiManager);
    void SetGameParams(std::shared_ptr<const GameParamsInfo> gameParams);
    const GameParamsInfo& GameParams() const { return *_gameParams; }

    // Kills. `info` is the dying grunt's parameter record; the score, shake and
    // time-scale fields are read.
    template <typename GruntInfo> void OnGruntKilled(const GruntInfo& info) {
        OnGruntKilled(info.Score, info.ScoreMultiplier, info.CameraShakeIntensityOnDeath,
                      info.CameraShakeTimeOnDeath, info.TimeScaleOnDeath, info.TimeScaleDurationOnDeath,
                      info.TimeScalePriority);
    }
    template <typename GruntInfo> void OnGruntSpikeKilled(const GruntInfo& info) {
        OnGruntSpikeKilled(info.CameraShakeIntensityOnSpikeDeath, info.CameraShakeTimeOnSpikeDeath,
                           info.TimeScaleOnSpikeDeath, info.TimeDurationOnSpikeDeath, info.TimeScalePriority);
    }
    void OnGruntKilled(float score, float scoreMultiplier, float cameraShakeIntensity, float cameraShakeTime,
                       float timeScale, float timeScaleDuration, int timeScalePriority);
    void OnGruntSpikeKilled(float cameraShakeIntensity, float cameraShakeTime, float timeScale,
                            float timeScaleDuration, int timeScalePriority);
    void OnBlueGruntKilled(float bulletTimeDuration);
    void OnWhiteGruntKilled();

    // The player.
    void OnGunUnlocked(int index);
    void OnCharacterHit();
    void OnPlayerDemoted();
    void OnPlayerDied();
    void ActivateCharacterShield(bool value);

    // Screen effects.
    void ScreenFlash();
    void HitFlash();
    void Fade(bool value);

    // The player's trigger: the reticle spins only while a living player fires.
    void SetIsFiring(bool value);

    // For the pause panel. The game is over or on its way to another scene.
    bool IsEnding() const { return !_isPlayerAlive || _isLeaving; }
    // While the world's time is stopped, bullet time (counted in real seconds)
    // holds what is left of it.
    void SetPaused(bool paused);
    // The end screen's choices, offered by the pause panel too. A death while
    // leaving ends nothing more: no score is saved and no end screen comes.
    void RestartGame();
    void BackToMainMenu();

    float SpikesKilled() const { return _spikesKilled; }
    bool InBulletTime() const { return _inBulletTime; }
    bool IsFlashing() const { return _isFlashing; }
    bool IsPlayerAlive() const { return _isPlayerAlive; }
    bool UseTutorialDifficultyParams() const { return _useTutorialDifficultyParams; }
    bool HasUnlockedAGun() const { return _hasUnlockedAGun; }
    bool IsPlayingFirstRunSong() const { return _isPlayingFirstRunSong; }
    bool GameTrackStarted() const { return _gameTrackStarted; }
    // The difficulty record in force.
    const DifficultyParams& CurrentDifficultyParams() const { return _difficultyParams; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetEventListeners();
    void Initialize();
    void StartGame();
    void SetDifficulty(int index);
    void ResetSpikesKilled();
    void AddBulletTime(float duration);
    void HoldBulletTimeScale(float duration);
    void WaitBulletTimeFor(float seconds);
    void ReturnToNormalTime();
    void TakeOffBulletTimeLook();
    void EndFlash();
    void AddShieldScoreMultiplier(bool raised);
    void StartGameTrack();
    void StopGameTrack();
    void MoveToScene(const char* sceneName);
    bool SpikesEnabled() const;

    Engine::Routine StartSpawners();
    Engine::Routine AddBulletTimeRoutine(float duration);
    Engine::Routine FlashRoutine(Engine::Color flashColor, float flashExposure);
    Engine::Routine AfterGameEnd();
    Engine::Routine RestartGameRoutine();
    Engine::Routine BackToMainMenuRoutine();
    Engine::Routine LeaveRoutine(const char* sceneName);

    static Engine::Ref<GameManager> _instance;

    GameManagerSettings _settings;
    std::shared_ptr<const GameParamsInfo> _gameParams;
    Engine::Ref<CharacterShooter> _mainCharacter;
    ISpawnManager* _spawnManager = nullptr;
    IGameUIManager* _uiManager = nullptr;
    IGameScoreManager* _scoreManager = nullptr;
    bool _awake = false;
    bool _listeningToUi = false;
    bool _isPaused = false;

    DifficultyParams _difficultyParams;
    General::Animation::AnimatablePostProcessParameters _bulletTimePPParams;
    // The real time at which bullet time ends; while paused, the time left of it.
    float _bulletTimeMark = 0.0f;

    Engine::WaitObject _bulletTimeWait{1.0f};
    Engine::WaitObject _flashWait{0.0f};
    Engine::WaitObject _spawnerStartWait{5.0f};
    Engine::WaitObject _afterGameEndWait{3.0f};
    Engine::WaitObject _sceneTransitionWait{8.0f};

    float _spikesKilled = 0.0f;
    bool _inBulletTime = false;
    bool _isFlashing = false;
    bool _isPlayerAlive = true;
    bool _useTutorialDifficultyParams = true;
    bool _hasUnlockedAGun = false;
    bool _isPlayingFirstRunSong = false;
    bool _gameTrackStarted = false;
    bool _isLeaving = false;
    // The flash on screen, for its way down.
    Engine::Color _flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _flashExposure = 0.0f;
};

} // namespace Quillfen
