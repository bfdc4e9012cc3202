#include "game/GameManager.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "core/Constants.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/CameraShake.h"
#include "game/IGameScoreManager.h"
#include "game/ISpawnManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "player/CharacterShooter.h"
#include "screens/IGameUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"

#include <algorithm>
#include <limits>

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

void StopPlaying(EventClipType eventType) {
    if (AudioManager* audio = AudioManager::Instance())
        if (General::Audio::EventAudioSource* source = audio->GetPlayingSource(eventType)) source->Stop();
}

bool IsPlaying(EventClipType eventType) {
    AudioManager* audio = AudioManager::Instance();
    return audio && audio->GetPlayingSource(eventType);
}

void Play(EventClipType eventType) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(eventType);
}

} // namespace

Engine::Ref<GameManager> GameManager::_instance;

GameManager::GameManager(GameManagerSettings settings, std::shared_ptr<const GameParamsInfo> gameParams)
    : _settings(settings) {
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
    _awake = true;
    SetEventListeners();
    Initialize();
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

void GameManager::Initialize() {
    _bulletTimePPParams.Color = _settings.PostProcessingBulletTimeColor;
    _bulletTimePPParams.Contrast = _settings.PostProcessingBulletTimeContrast;
    _bulletTimePPParams.Saturation = _settings.PostProcessingBulletTimeSaturation;
    _bulletTimePPParams.HueShift = _settings.PostProcessingBulletTimeHueShift;
    _bulletTimePPParams.ChromaticIntensity = _settings.PostProcessingBulletTimeChromaticIntensity;
    _bulletTimePPParams.BloomIntensity = _settings.PostProcessingBloomIntensity;
}

void GameManager::Start() { StartGame(); }

// Bullet time and flashes belong to this game. When the scene goes in the middle
// of one, the run-long time scale and screen must not carry it into the next
// scene, whose manager knows nothing of it. Only the run-long services are
// touched here: the scene's own objects may already be gone.
void GameManager::OnDestroy() {
    if (_inBulletTime) {
        _inBulletTime = false;
        ReturnToNormalTime();
        TakeOffBulletTimeLook();
    }
    if (_isFlashing) EndFlash();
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
        StartGameTrack();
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

// Only bullet time may lift the time-scale block; it sets it again at once, so no
// other slow motion gets in until bullet time is over.
void GameManager::HoldBulletTimeScale(float duration) {
    TimeUtil* time = TimeUtil::Instance();
    if (!time) return;
    time->SetBlockChange(false);
    time->SetBulletTimeScale(duration);
    time->SetBlockChange(true);
}

Engine::Routine GameManager::AddBulletTimeRoutine(float duration) {
    if (_inBulletTime) {
        // A second blue kill: bullet time now ends `duration` from this kill,
        // sooner or later than before, with no second start.
        HoldBulletTimeScale(duration);
        WaitBulletTimeFor(duration);
        co_return;
    }

    if (CharacterShooter* player = MainCharacter()) player->SetUsingUnscaledTime(true);
    HoldBulletTimeScale(duration);
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->AnimateUpPostProcessing(_bulletTimePPParams,
                                                _settings.PostProcessingAnimationDuration);
    Play(EventClipType::BulletTimeStart);
    _inBulletTime = true;
    if (_scoreManager)
        _scoreManager->AddScoreMultiplierLevelMultiplier(_gameParams->BulletTimeScoreMultiplier());
    WaitBulletTimeFor(duration);
    co_await _bulletTimeWait;

    // Ends this way even when the player has died meanwhile.
    Play(EventClipType::BulletTimeEnd);
    ReturnToNormalTime();
    if (CharacterShooter* player = MainCharacter()) player->SetUsingUnscaledTime(false);
    _inBulletTime = false;
    if (_scoreManager)
        _scoreManager->AddScoreMultiplierLevelMultiplier(-_gameParams->BulletTimeScoreMultiplier());
    TakeOffBulletTimeLook();
}

// Every routine waiting on the bullet-time wait starts counting these seconds afresh.
void GameManager::WaitBulletTimeFor(float seconds) {
    _bulletTimeMark = Engine::Time::UnscaledTime() + seconds;
    _bulletTimeWait.Reset();
    _bulletTimeWait.SetLength(seconds);
}

void GameManager::ReturnToNormalTime() {
    if (TimeUtil* time = TimeUtil::Instance()) {
        time->SetBlockChange(false);
        time->ResetTimeScale();
    }
}

void GameManager::TakeOffBulletTimeLook() {
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->AnimateDownPostProcessing(_bulletTimePPParams,
                                                  _settings.PostProcessingAnimationDuration);
}

// ---- flashes --------------------------------------------------------------------

void GameManager::ScreenFlash() {
    if (_isFlashing) return;
    StartRoutine(FlashRoutine(_settings.ScreenFlashColor, _settings.ScreenflashExposure));
}

void GameManager::HitFlash() {
    if (_isFlashing) {
        // The flash on screen, whatever its colour, is held longer, counted from now.
        _flashWait.Restart();
        return;
    }
    StartRoutine(FlashRoutine(_settings.HitFlashColor, _settings.HitFlashExposure));
}

Engine::Routine GameManager::FlashRoutine(Engine::Color flashColor, float flashExposure) {
    _isFlashing = true;
    _flashColor = flashColor;
    _flashExposure = flashExposure;
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->ScreenFlashUp(flashColor, flashExposure, _settings.ScreenFlashLerpAnimationDuration);
    _flashWait.Reset();
    _flashWait.SetLength(_settings.ScreenFlashAnimationDuration);
    co_await _flashWait;
    EndFlash();
}

void GameManager::EndFlash() {
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->ScreenFlashDown(_flashColor, _flashExposure,
                                        _settings.ScreenFlashLerpAnimationDuration);
    _isFlashing = false;
}

// ---- the player -----------------------------------------------------------------

void GameManager::OnCharacterHit() {
    if (!_isPlayerAlive) return;
    if (CharacterShooter* player = MainCharacter()) player->OnPlayerHit();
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
    if (!_inBulletTime) return;
    if (paused) {
        _bulletTimeMark = std::max(0.0f, _bulletTimeMark - Engine::Time::UnscaledTime());
        _bulletTimeWait.Reset();
        _bulletTimeWait.SetLength(std::numeric_limits<float>::max());
    } else {
        WaitBulletTimeFor(_bulletTimeMark);
    }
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
    StopGameTrack();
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

// ---- the soundtrack -----------------------------------------------------------------

void GameManager::StartGameTrack() {
    if (!_isPlayerAlive) return;
    if (!Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY)) {
        if (!IsPlaying(EventClipType::FirstRunSoundtrack)) Play(EventClipType::FirstRunSoundtrack);
        _isPlayingFirstRunSong = true;
        // Written now, not at the end: a first game abandoned midway still counts.
        Engine::SettingsStore::SetInt(Constants::FIRST_RUN_KEY, 1);
        Engine::SettingsStore::Save();
    } else if (!IsPlaying(EventClipType::GameSoundtrack)) {
        Play(EventClipType::GameSoundtrack);
    }
    StopPlaying(EventClipType::AmbientMusic);
    _gameTrackStarted = true;
}

void GameManager::StopGameTrack() {
    if (!_gameTrackStarted) return;
    StopPlaying(_isPlayingFirstRunSong ? EventClipType::FirstRunSoundtrack : EventClipType::GameSoundtrack);
    Play(EventClipType::AmbientMusic);
}

} // namespace Quillfen
