#pragma once

#include "enemies/IGruntGameManager.h"
#include "game/BulletTime.h"
#include "game/GameParamsInfo.h"
#include "game/GameSoundtrack.h"
#include "game/ScreenFlashes.h"
#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "player/IPlayerGameManager.h"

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
// end of the game (bullet time, the flashes and the soundtrack each in a
// helper of their own). One per game scene, never kept across loads: every game
// starts from a fresh one.
//
// The craft and the grunts report through the interfaces they own, which this
// serves. The spawn manager, scoring and the in-game screens are reached
// through the seams below and may be none: then the calls into them are skipped.
class GameManager : public Engine::Component, public IPlayerGameManager, public IGruntGameManager {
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

    // Kills.
    using IGruntGameManager::OnGruntKilled;
    using IGruntGameManager::OnGruntSpikeKilled;
    void OnGruntKilled(float score, float scoreMultiplier, float cameraShakeIntensity, float cameraShakeTime,
                       float timeScale, float timeScaleDuration, int timeScalePriority) override;
    void OnGruntSpikeKilled(float cameraShakeIntensity, float cameraShakeTime, float timeScale,
                            float timeScaleDuration, int timeScalePriority) override;
    void OnBlueGruntKilled(float bulletTimeDuration) override;
    void OnWhiteGruntKilled() override;

    // The player.
    void OnGunUnlocked(int index) override;
    void OnCharacterHit(const Engine::SceneObject* hitter = nullptr) override;
    void OnPlayerDemoted() override;
    void OnPlayerDied() override;
    void ActivateCharacterShield(bool value) override;

    // Screen effects.
    void ScreenFlash() override;
    void HitFlash() override;
    void Fade(bool value);

    // The player's trigger: the reticle spins only while a living player fires.
    void SetIsFiring(bool value) override;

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
    bool InBulletTime() const { return _bulletTime.IsOn(); }
    bool IsFlashing() const { return _flashes.IsFlashing(); }
    bool IsPlayerAlive() const override { return _isPlayerAlive; }
    bool UseTutorialDifficultyParams() const { return _useTutorialDifficultyParams; }
    bool HasUnlockedAGun() const { return _hasUnlockedAGun; }
    bool IsPlayingFirstRunSong() const { return _soundtrack.IsPlayingFirstRunSong(); }
    bool GameTrackStarted() const { return _soundtrack.Started(); }
    // The difficulty record in force.
    const DifficultyParams& CurrentDifficultyParams() const { return _difficultyParams; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetEventListeners();
    void StartGame();
    void SetDifficulty(int index);
    void ResetSpikesKilled();
    void AddBulletTime(float duration);
    void AddShieldScoreMultiplier(bool raised);
    void MoveToScene(const char* sceneName);
    bool SpikesEnabled() const;

    Engine::Routine StartSpawners();
    Engine::Routine AddBulletTimeRoutine(float duration);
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
    BulletTime _bulletTime;
    ScreenFlashes _flashes;
    GameSoundtrack _soundtrack;

    Engine::WaitObject _spawnerStartWait{5.0f};
    Engine::WaitObject _afterGameEndWait{3.0f};
    Engine::WaitObject _sceneTransitionWait{8.0f};

    float _spikesKilled = 0.0f;
    bool _isPlayerAlive = true;
    bool _useTutorialDifficultyParams = true;
    bool _hasUnlockedAGun = false;
    bool _isLeaving = false;
};

} // namespace Quillfen
