#include "game/GameManager.h"

#include "audio/AudioManager.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "game/IGameScoreManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "player/CharacterShooter.h"
#include "screens/IGameUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "spawning/ISpawnManager.h"

namespace Quillfen {

namespace {

using General::Animation::AnimatablePostProcessUtil;
using General::Audio::AudioManager;
using EventClipType = General::Audio::Enums::EventClipType;

// A game scene built without its difficulty asset still runs, on all-zero records.
std::shared_ptr<const GameParamsInfo> NoGameParams() {
    static const auto none = std::make_shared<const GameParamsInfo>();
    return none;
}

General::Animation::AnimatablePostProcessParameters BulletTimeLook(const GameManagerSettings& settings) {
    General::Animation::AnimatablePostProcessParameters look;
    look.Color = settings.PostProcessingBulletTimeColor;
    look.Contrast = settings.PostProcessingBulletTimeContrast;
    look.Saturation = settings.PostProcessingBulletTimeSaturation;
    look.HueShift = settings.PostProcessingBulletTimeHueShift;
    look.ChromaticIntensity = settings.PostProcessingBulletTimeChromaticIntensity;
    look.BloomIntensity = settings.PostProcessingBloomIntensity;
    return look;
}

} // namespace

Engine::Ref<GameManager> GameManager::_instance;

GameManager::GameManager(GameManagerSettings settings, std::shared_ptr<const GameParamsInfo> gameParams)
    : _settings(settings), _bulletTime(BulletTimeLook(settings), settings.PostProcessingAnimationDuration),
      _flashes(*this, {settings.ScreenFlashColor, settings.ScreenflashExposure},
               {settings.HitFlashColor, settings.HitFlashExposure}, settings.ScreenFlashLerpAnimationDuration,
               settings.ScreenFlashAnimationDuration) {
    SetGameParams(std::move(gameParams));
}

CharacterShooter* GameManager::MainCharacter() const { return _mainCharacter.Get(); }

void GameManager::SetMainCharacter(CharacterShooter* mainCharacter) { _mainCharacter = mainCharacter; }

void GameManager::SetGameParams(std::shared_ptr<const GameParamsInfo> gameParams) {
    _gameParams = gameParams ? std::move(gameParams) : NoGameParams();
}

void GameManager::SetUiManager(IGameUIManager* uiManager) {
    _uiManager = uiManager;
    _listeningToUi = false;
    if (_awake) SetEventListeners();
}

void GameManager::Awake() {
    _instance = this;
    IPlayerGameManager::Serve(this);
    IGruntGameManager::Serve(this);
    _awake = true;
    SetEventListeners();
}

// The screens live and die with this scene, so the subscriptions are never
// removed; the handlers hold the manager weakly in case the screens outlive it.
void GameManager::SetEventListeners() {
    if (!_uiManager || _listeningToUi) return;
    _listeningToUi = true;
    const Engine::Ref<GameManager> self = this;
    _uiManager->OnGameRestart.Subscribe(
        [self] {
            if (GameManager* manager = self.Get()) manager->StartRoutine(manager->RestartGameRoutine());
        },
        this);
    _uiManager->OnBackToMainMenu.Subscribe(
        [self] {
            if (GameManager* manager = self.Get()) manager->StartRoutine(manager->BackToMainMenuRoutine());
        },
        this);
}

void GameManager::Start() { StartGame(); }

// Bullet time and flashes belong to this game. When the scene goes in the middle
// of one, the run-long time scale and screen must not carry it into the next
// scene, whose manager knows nothing of it. Only the run-long services are
// touched here: the scene's own objects may already be gone.
void GameManager::OnDestroy() {
    _bulletTime.Abandon();
    _flashes.Abandon();
}

void GameManager::StartGame() {
    Fade(true);
    StartRoutine(StartSpawners());
}

Engine::Routine GameManager::StartSpawners() {
    co_await _spawnerStartWait;
    if (_spawnManager) _spawnManager->SetCanSpawn(true);
}

void GameManager::Fade(bool value) {
    const float duration = _settings.ScreenFadeAnimationDuration;
    if (_uiManager) _uiManager->Show(value, duration);
    AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance();
    if (!postProcessing) return;
    if (value)
        postProcessing->FadeIn(_settings.FadeExposure, duration);
    else
        postProcessing->FadeOut(_settings.FadeExposure, duration);
}

// ---- difficulty ---------------------------------------------------------------

void GameManager::SetDifficulty(int index) {
    _difficultyParams = _useTutorialDifficultyParams ? _gameParams->TutorialDifficultyParams()
                                                     : _gameParams->GetDifficultyParams(index);
    if (_spawnManager) _spawnManager->SetSpawnParams(_difficultyParams.SpawnParameter);
    if (_scoreManager) _scoreManager->SetScoreMultiplierLevel(_difficultyParams.ScoreMultiplierLevel);
}

void GameManager::OnGunUnlocked(int index) {
    if (!_isPlayerAlive) return;
    // While the shield is up the difficulty stays at the last entry.
    if (!SpikesEnabled()) SetDifficulty(index);
    if (!_useTutorialDifficultyParams && !_hasUnlockedAGun) {
        _soundtrack.Start();
        _hasUnlockedAGun = true;
        if (_uiManager) _uiManager->OnGameStart();
    }
    _useTutorialDifficultyParams = false;
}

void GameManager::OnWhiteGruntKilled() {
    if (!_isPlayerAlive) return;
    CharacterShooter* player = MainCharacter();
    if (!player) return;
    if (!player->AtMaxUnlockLevel())
        player->OnUnlockGun();
    else
        ActivateCharacterShield(true);
}

bool GameManager::SpikesEnabled() const {
    const CharacterShooter* player = MainCharacter();
    return player && player->SpikesEnabled();
}

void GameManager::ActivateCharacterShield(bool value) {
    CharacterShooter* player = MainCharacter();
    if (!player) return; // no craft, no shield to raise or lower
    const bool changes = player->SpikesEnabled() != value;
    if (changes) AddShieldScoreMultiplier(value);
    // Raising a shield that is up re-arms it: every spike back, its time restarted.
    player->SetSpikesEnabled(value);
    // A craft built without a shield stays as it was: no bonus, no shield difficulty.
    if (changes && player->SpikesEnabled() != value) AddShieldScoreMultiplier(!value);
    SetDifficulty(player->SpikesEnabled() ? _gameParams->MaxDifficultyIndex()
                                          : player->CurrentlyUnlockedLevel());
}

void GameManager::AddShieldScoreMultiplier(bool raised) {
    if (!_scoreManager) return;
    const float multiplier = _gameParams->ActiveShieldScoreMultiplier();
    _scoreManager->AddScoreMultiplierLevelMultiplier(raised ? multiplier : -multiplier);
}

// ---- kills --------------------------------------------------------------------

void GameManager::OnGruntKilled(float score, float scoreMultiplier, float cameraShakeIntensity,
                                float cameraShakeTime, float timeScale, float timeScaleDuration,
                                int timeScalePriority) {
    // Kills count even after death: the death explosion's victims are the player's too.
    if (_scoreManager) {
        _scoreManager->AddScore(score);
        _scoreManager->AddPerSecondScoreMultiplier(scoreMultiplier);
    }
    if (auto* shake = General::Camera::CameraShake::Instance())
        shake->Shake(cameraShakeIntensity, cameraShakeTime);
    if (TimeUtil* time = TimeUtil::Instance())
        time->SetTimeScale(timeScale, timeScaleDuration * _difficultyParams.TimeScaleDurationMultiplierLevel,
                           timeScalePriority);
}

void GameManager::OnGruntSpikeKilled(float cameraShakeIntensity, float cameraShakeTime, float timeScale,
                                     float timeScaleDuration, int timeScalePriority) {
    _spikesKilled += 1.0f;
    if (_difficultyParams.SpikesRequiredForShield <= _spikesKilled) {
        ActivateCharacterShield(true);
        ResetSpikesKilled();
    }
    if (auto* shake = General::Camera::CameraShake::Instance())
        shake->Shake(cameraShakeIntensity, cameraShakeTime);
    if (TimeUtil* time = TimeUtil::Instance())
        time->SetTimeScale(timeScale, timeScaleDuration * _difficultyParams.TimeScaleDurationMultiplierLevel,
                           timeScalePriority);
}

void GameManager::ResetSpikesKilled() {
    _spikesKilled = 0.0f;
    if (AudioManager* audio = AudioManager::Instance()) audio->ResetPitch(EventClipType::SpikeKill);
}

// ---- bullet time ----------------------------------------------------------------

void GameManager::OnBlueGruntKilled(float bulletTimeDuration) {
    if (_isPlayerAlive) AddBulletTime(bulletTimeDuration);
}

void GameManager::AddBulletTime(float duration) { StartRoutine(AddBulletTimeRoutine(duration)); }

// While bullet time slows the world, the craft runs on real time.
Engine::Routine GameManager::AddBulletTimeRoutine(float duration) {
    if (_bulletTime.IsOn()) {
        _bulletTime.Extend(duration);
        co_return;
    }

    if (CharacterShooter* player = MainCharacter()) player->SetUsingUnscaledTime(true);
    _bulletTime.Begin(duration);
    if (_scoreManager)
        _scoreManager->AddScoreMultiplierLevelMultiplier(_gameParams->BulletTimeScoreMultiplier());
    co_await _bulletTime.End();

    // Ends this way even when the player has died meanwhile.
    _bulletTime.Finish();
    if (CharacterShooter* player = MainCharacter()) player->SetUsingUnscaledTime(false);
    if (_scoreManager)
        _scoreManager->AddScoreMultiplierLevelMultiplier(-_gameParams->BulletTimeScoreMultiplier());
}

// ---- flashes --------------------------------------------------------------------

void GameManager::ScreenFlash() { _flashes.ScreenFlash(); }

void GameManager::HitFlash() { _flashes.HitFlash(); }

// ---- the player -----------------------------------------------------------------

void GameManager::OnCharacterHit(const Engine::SceneObject* hitter) {
    if (!_isPlayerAlive) return;
    if (CharacterShooter* player = MainCharacter()) player->OnPlayerHit(hitter);
}

void GameManager::OnPlayerDemoted() {
    if (!_isPlayerAlive) return;
    ResetSpikesKilled();
    if (_scoreManager) _scoreManager->OnPlayerDemoted();
}

void GameManager::SetIsFiring(bool value) {
    if (_uiManager) _uiManager->SetIsFiring(value && _isPlayerAlive);
}

// ---- the pause ----------------------------------------------------------------------

void GameManager::SetPaused(bool paused) {
    if (paused == _isPaused) return;
    _isPaused = paused;
    _bulletTime.SetPaused(paused);
}

void GameManager::RestartGame() { StartRoutine(RestartGameRoutine()); }

void GameManager::BackToMainMenu() { StartRoutine(BackToMainMenuRoutine()); }

// ---- the end ----------------------------------------------------------------------

void GameManager::OnPlayerDied() {
    // A game ends once: a second report would save the score twice.
    if (!_isPlayerAlive) return;
    if (_spawnManager) _spawnManager->SetCanSpawn(false);
    if (_scoreManager) {
        _scoreManager->SetCanApplyScoreMultiplier(false);
        _scoreManager->OnPlayerDemoted();
    }
    _isPlayerAlive = false;
    StartRoutine(AfterGameEnd());
}

Engine::Routine GameManager::AfterGameEnd() {
    co_await _afterGameEndWait;
    if (_isLeaving) co_return;
    _soundtrack.Stop();
    if (AudioManager* audio = AudioManager::Instance()) audio->ResetSources();
    if (!_hasUnlockedAGun) {
        // A death in the tutorial: nothing is saved, no end screen, again at once.
        StartRoutine(RestartGameRoutine());
        co_return;
    }
    if (_scoreManager) _scoreManager->SaveScore();
    if (_uiManager) {
        _uiManager->OnGameEnd(_scoreManager ? _scoreManager->Score() : 0);
    } else {
        Engine::Log::Warning("GameManager: no end screen in this scene; the game restarts.");
        StartRoutine(RestartGameRoutine());
    }
}

Engine::Routine GameManager::RestartGameRoutine() {
    return LeaveRoutine(General::SceneManagement::SceneNames::GAME);
}

Engine::Routine GameManager::BackToMainMenuRoutine() {
    return LeaveRoutine(General::SceneManagement::SceneNames::MAIN_MENU);
}

Engine::Routine GameManager::LeaveRoutine(const char* sceneName) {
    // The first choice wins: a second tap, or the other button, while the scene fades out changes nothing.
    if (_isLeaving) co_return;
    _isLeaving = true;
    Fade(false);
    co_await _sceneTransitionWait;
    MoveToScene(sceneName);
}

void GameManager::MoveToScene(const char* sceneName) {
    if (_spawnManager) _spawnManager->Reset();
    if (auto* loader = General::SceneManagement::SceneLoader::Instance()) {
        loader->LoadSceneAsync(sceneName);
        return;
    }
    Engine::Log::Warning("GameManager: no SceneLoader; loading the scene directly.");
    World().Scenes().LoadScene(sceneName);
}

} // namespace Quillfen
