/*
 * Passes the game's calls on to the screen parts it was given, skipping missing ones, and runs the
 * end of a game as a timed sequence. OnGameEnd starts EndSequence, which fades the score out,
 * waits and brings in the final screen; from then on the back key works as the exit button. Exit
 * and restart both pass through BeginTransition, which lets a single press through before the
 * matching event is raised.
 */
#include "screens/GameUIManager.h"

#include "audio/AudioManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "screens/CanvasFade.h"
#include "screens/PanelFade.h"
#include "screens/TargetReticle.h"
#include "screens/TouchControlsManager.h"

#include <string>

namespace Quillfen {

namespace {
constexpr float SCORE_FADE_IN_SECONDS = 2.0f;
constexpr float SCORE_FADE_OUT_SECONDS = 2.0f;
constexpr float FINAL_SCREEN_FADE_IN_SECONDS = 3.5f;
constexpr float FINAL_SCREEN_FADE_OUT_SECONDS = 2.0f;
} // namespace

void GameUIManager::Start() {
    if (_parts.reticle) _parts.reticle->Show(false);
    if (_parts.touchControls) _parts.touchControls->Show(true);
    StartRoutine(PhoneLayoutRoutine());
    // The navigation outlives the scene: this listener is removed with the screens.
    Engine::UiSystem::Of(World()).Navigation().OnBack.Subscribe(
        [this] {
            // Back does nothing until EndSequence has brought the final screen up.
            if (_isFinalScreenUp) OnExitClicked();
        },
        this);
    _listeningToNavigation = true;
}

void GameUIManager::OnDestroy() {
    if (_listeningToNavigation) Engine::UiSystem::Of(World()).Navigation().OnBack.UnsubscribeAll(this);
}

// The score stretches along the top edge and sits a little below it.
Engine::Routine GameUIManager::PhoneLayoutRoutine() {
    Engine::RectLayout* score = _parts.scoreUI;
    if (!score) co_return;
    score->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    co_await Engine::NextFrame{};
    // Only the height is set here; x is read after the wait and kept as it is then.
    score->SetAnchoredPosition({score->AnchoredPosition().x, -SCORE_DROP});
}

void GameUIManager::Show(bool value, float inDuration) {
    if (_parts.gameCanvas) _parts.gameCanvas->Show(value, inDuration);
}

void GameUIManager::OnGameStart() {
    if (_parts.scoreCanvas) _parts.scoreCanvas->Show(true, SCORE_FADE_IN_SECONDS);
}

void GameUIManager::OnGameEnd(int finalScore) {
    if (_parts.touchControls) _parts.touchControls->Show(false);
    if (_parts.finalScore) _parts.finalScore->SetText(std::to_string(finalScore));
    StartRoutine(EndSequence());
}

Engine::Routine GameUIManager::EndSequence() {
    if (_parts.scoreCanvas) _parts.scoreCanvas->Show(false, SCORE_FADE_OUT_SECONDS);
    // Three real seconds against a two-second fade: at normal time scale the score has been gone
    // for about a second when the final screen starts.
    co_await _waitBetweenScoreAndFinalScreenFade;
    if (_parts.nowPlaying) _parts.nowPlaying->Show(false);
    if (_parts.finalScreenFX) _parts.finalScreenFX->Play();
    if (_parts.finalScreen) _parts.finalScreen->Show(true, FINAL_SCREEN_FADE_IN_SECONDS);
    _isFinalScreenUp = true;
    if (_parts.firstFinalButton) Engine::UiSystem::Of(World()).Navigation().SetFocus(_parts.firstFinalButton);
}

void GameUIManager::SetIsFiring(bool value) {
    if (_parts.reticle) _parts.reticle->SetIsFiring(value);
}

void GameUIManager::SetIsReticleVisible(bool value) {
    if (_parts.reticle) _parts.reticle->Show(value);
}

void GameUIManager::SetAreTouchControlsVisible(bool value) {
    if (_parts.touchControls) _parts.touchControls->Show(value);
}

// The flag is never set back, so of all exit and restart calls just the first gets true; later
// ones change nothing and play no sound.
bool GameUIManager::BeginTransition() {
    if (_inTransition) return false;
    _inTransition = true;
    if (_parts.finalScreen) _parts.finalScreen->Show(false, FINAL_SCREEN_FADE_OUT_SECONDS);
    PlayButtonPress();
    return true;
}

void GameUIManager::OnExitClicked() {
    // BeginTransition is tested first, so the press is used up and the screen fades even when the
    // event has no listener.
    if (BeginTransition() && OnBackToMainMenu.HasListeners()) OnBackToMainMenu.Raise();
}

void GameUIManager::OnRestartClicked() {
    if (BeginTransition() && OnGameRestart.HasListeners()) OnGameRestart.Raise();
}

void GameUIManager::PlayButtonPress() {
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::ButtonPress);
}

} // namespace Quillfen
