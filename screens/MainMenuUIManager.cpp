/*
 * Drives the menu as a small state machine: a button handler checks the state, sets the next one
 * at once, and starts a routine that does the timed fades. ToBoard and ToMenu end when the canvas
 * coming in reports itself visible, not when the routine ends. Leaving is final, since no handler
 * accepts it. Start must subscribe to those reports before a press can begin a swap.
 */
#include "screens/MainMenuUIManager.h"

#include "audio/AudioManager.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/VibeManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "screens/Application.h"
#include "screens/CanvasFade.h"
#include "screens/HighScoreUIManager.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"

namespace Quillfen {

using General::Animation::AnimatablePostProcessUtil;
using General::Audio::AudioManager;
using EventClipType = General::Audio::Enums::EventClipType;

void MainMenuUIManager::Start() {
    if (VibeManager* vibe = VibeManager::Instance()) vibe->Animate(true);
    StartMenuSounds();
    // The button shows only when there are results, which the board must have read by now.
    if (_settings.highScoresButton)
        _settings.highScoresButton->SetActive(_settings.highScoreUI && _settings.highScoreUI->HasScores());
    FadeInScene();
    SetEventListeners();
    if (_openNextOnBoard) {
        // The flag is static and outlives this menu, so it is cleared here to make only one menu
        // open on the board.
        _openNextOnBoard = false;
        OpenOnBoard();
        return;
    }
    Focus(_settings.firstMenuButton);
}

// Whether or not the board has results: a replay of the run plays without
// the viewer's table, and must open where the run opened.
void MainMenuUIManager::OpenOnBoard() {
    if (!_settings.highScoreUI) {
        Focus(_settings.firstMenuButton);
        return;
    }
    // Set directly instead of through ToBoard, so back and watch answer at once. The listeners
    // leave it alone, as they act only on ToBoard and ToMenu.
    _state = MenuState::Board;
    if (_settings.mainMenu) _settings.mainMenu->Show(false, 0.0f);
    if (General::Animation::CanvasFade* board = _settings.highScoreUI->CanvasFade()) board->Show(true, 0.0f);
    Focus(_settings.backButton);
}

void MainMenuUIManager::OnWatchClicked(int index) {
    if (_state != MenuState::Board || !_settings.highScoreUI) return;
    PlayButtonPress();
    _settings.highScoreUI->Watch(index);
}

void MainMenuUIManager::OnDestroy() {
    if (_listeningToNavigation) Engine::UiSystem::Of(World()).Navigation().OnBack.UnsubscribeAll(this);
}

// Coming back from a game, whatever still plays is left alone.
void MainMenuUIManager::StartMenuSounds() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Music and ambience are checked separately, so if only one is still playing, the other is
    // started.
    if (!audio->GetPlayingSource(EventClipType::AmbientMusic)) audio->Play(EventClipType::AmbientMusic);
    if (!audio->GetPlayingSource(EventClipType::AmbientSounds)) audio->Play(EventClipType::AmbientSounds);
}

void MainMenuUIManager::FadeInScene() {
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->FadeIn(FADE_EXPOSURE, _settings.sceneFadeDuration);
}

void MainMenuUIManager::SetEventListeners() {
    // The navigation outlives the scene: this listener is removed with the menu.
    Engine::UiSystem::Of(World()).Navigation().OnBack.Subscribe(
        [this] {
            if (_state == MenuState::Board) OnBackFromHighscoresClicked();
        },
        this);
    _listeningToNavigation = true;
    if (_settings.mainMenu)
        _settings.mainMenu->OnSetVisible.Subscribe([this](bool visible) {
            // The state test matters as much as the visibility: a report that comes after start or
            // exit was chosen must not turn Leaving back into Menu.
            if (visible && _state == MenuState::ToMenu) _state = MenuState::Menu;
        });
    if (_settings.highScoreUI && _settings.highScoreUI->CanvasFade())
        _settings.highScoreUI->CanvasFade()->OnSetVisible.Subscribe([this](bool visible) {
            if (visible && _state == MenuState::ToBoard) _state = MenuState::Board;
        });
}

// ToMenu counts too, so start and exit already answer while the menu is coming back; high scores
// waits for Menu.
bool MainMenuUIManager::CanLeave() const { return _state == MenuState::Menu || _state == MenuState::ToMenu; }

void MainMenuUIManager::OnStartGameClicked() {
    if (!CanLeave()) return;
    LeaveMenu();
    StartRoutine(LoadGameRoutine());
}

void MainMenuUIManager::OnExitGameClicked() {
    if (!CanLeave()) return;
    LeaveMenu();
    StartRoutine(QuitRoutine());
}

void MainMenuUIManager::LeaveMenu() {
    // Set before anything else, so a second press on start or exit fails CanLeave and can't start
    // another routine.
    _state = MenuState::Leaving;
    if (_settings.mainMenu) _settings.mainMenu->Show(false, _settings.canvasFadeDuration);
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->FadeOut(FADE_EXPOSURE, _settings.sceneFadeDuration);
    PlayButtonPress();
}

Engine::Routine MainMenuUIManager::LoadGameRoutine() {
    co_await Engine::WaitSeconds(_settings.sceneFadeDuration);
    using General::SceneManagement::SceneLoader;
    using General::SceneManagement::SceneNames;
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->LoadSceneAsync(SceneNames::GAME);
        // Without this return the scene would be loaded a second time, directly, below.
        co_return;
    }
    Engine::Log::Warning("MainMenuUIManager: no SceneLoader; loading the scene directly.");
    World().Scenes().LoadScene(SceneNames::GAME);
}

Engine::Routine MainMenuUIManager::QuitRoutine() {
    // With the default three-second scene fade this quits after 2.25 seconds, before the fade has
    // run its full length.
    co_await Engine::WaitSeconds(_settings.sceneFadeDuration * EXIT_SHARE_OF_SCENE_FADE);
    General::Application::Quit();
}

void MainMenuUIManager::OnHighscoresClicked() {
    if (_state != MenuState::Menu || !_settings.highScoreUI || !_settings.highScoreUI->HasScores()) return;
    _state = MenuState::ToBoard;
    StartRoutine(ShowHighScoresRoutine());
}

Engine::Routine MainMenuUIManager::ShowHighScoresRoutine() {
    // With the default two-second canvas fade the menu takes one second to go, and the board
    // starts coming in after half a second, so the two overlap.
    if (_settings.mainMenu) _settings.mainMenu->Show(false, _settings.canvasFadeDuration * 0.5f);
    PlayButtonPress();
    co_await Engine::WaitSeconds(MAIN_TO_HIGH_SCORE_WAIT);
    if (General::Animation::CanvasFade* board = _settings.highScoreUI->CanvasFade())
        board->Show(true, _settings.canvasFadeDuration);
    // Focus moves as the fade begins, but a back press is refused until the board reports itself
    // visible.
    Focus(_settings.backButton);
}

void MainMenuUIManager::OnBackFromHighscoresClicked() {
    if (_state != MenuState::Board) return;
    _state = MenuState::ToMenu;
    StartRoutine(ShowMenuRoutine());
}

Engine::Routine MainMenuUIManager::ShowMenuRoutine() {
    // highScoreUI needs no check here: this routine starts only from Board, a state that is
    // entered only when it is set.
    if (General::Animation::CanvasFade* board = _settings.highScoreUI->CanvasFade())
        board->Show(false, _settings.canvasFadeDuration * 0.5f);
    PlayButtonPress();
    // Longer than the wait on the way to the board: with the default fade the board's one second
    // is over as the menu starts to appear.
    co_await Engine::WaitSeconds(HIGH_SCORE_TO_MAIN_WAIT);
    if (_settings.mainMenu) _settings.mainMenu->Show(true, _settings.canvasFadeDuration);
    Focus(_settings.firstMenuButton);
}

void MainMenuUIManager::PlayButtonPress() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(EventClipType::ButtonPress);
}

void MainMenuUIManager::Focus(Engine::Button* button) {
    if (button) Engine::UiSystem::Of(World()).Navigation().SetFocus(button);
}

} // namespace Quillfen
