/*
 * Turns input and panel buttons into a paused or running game. Keys, gamepad and focus loss lead
 * to Pause() or Resume(), which flip _paused first and then mirror each other over the clock, the
 * game, the sound and the interface blocks. StopTime() records the clock that RestartTime() gives
 * back, so the two must run in pairs, which the _paused checks ensure. Leave() resumes before it
 * hands over to the game or, without one, to scene loading.
 */
#include "screens/PauseUIManager.h"

#include "audio/AudioManager.h"
#include "core/TimeUtil.h"
#include "platform/input/InputEvent.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "screens/IPausableGame.h"
#include "screens/PanelFade.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "screens/SettingsUIManager.h"

namespace Quillfen {

using General::Audio::AudioManager;

void PauseUIManager::Start() {
    // Held as a Ref so that OnDestroy() can tell whether the settings screen still exists; the
    // plain pointer in _parts cannot say.
    _listenedSettings = _parts.settings;
    if (_parts.settings)
        _parts.settings->OnClosed.Subscribe(
            [this] {
                // Resume() clears _paused before it closes the settings, so that close does not
                // bring the panel back over a running game.
                if (!_paused) return;
                if (_parts.panel) _parts.panel->Show(true);
                if (_parts.settingsButton)
                    Engine::UiSystem::Of(World()).Navigation().SetFocus(_parts.settingsButton);
            },
            this);
    ShowPauseButton();
}

// Left paused (the scene went some other way), the run must not stay frozen
// and quiet. Only the run-long services are touched: the scene's own objects,
// the game and the settings screen among them, may already be gone.
void PauseUIManager::OnDestroy() {
    if (SettingsUIManager* settings = _listenedSettings.Get()) settings->OnClosed.UnsubscribeAll(this);
    if (!_paused) return;
    _paused = false;
    RestartTime();
    AudioManager::SetDucked(false);
}

// Once set, _leaving stays set, so no pause can start after a restart or exit has begun.
bool PauseUIManager::CanPause() const { return !_leaving && !(_game && _game->IsEnding()); }

bool PauseUIManager::SettingsOpen() const { return _parts.settings && _parts.settings->IsOpen(); }

void PauseUIManager::Update() {
    ReadInput();
    ShowPauseButton();
}

void PauseUIManager::ReadInput() {
    using Engine::InputEventType;
    const Engine::InputState& input = World().Input();
    // Without the pad that steered the craft, the player cannot go on: as if the window lost focus.
    if (input.padInUseLost && !_paused) Pause();
    // Events are taken in order, each seeing the state the one before it left: Escape and P
    // pressed in the same frame pause and then resume.
    for (const Engine::InputEvent& event : input.events) {
        if (event.type == InputEventType::FocusLost) {
            if (!_paused) Pause();
        } else if (event.type == InputEventType::KeyDown && !event.repeat) {
            // With the settings open, Escape closes them (through the navigation's back).
            if ((event.key == Engine::Key::Escape || event.key == Engine::Key::P) && !SettingsOpen())
                TogglePause();
        } else if (event.type == InputEventType::PadButtonDown && !SettingsOpen()) {
            if (event.padButton == Engine::PadButton::Start) TogglePause();
            if (event.padButton == Engine::PadButton::B && _paused) Resume();
        }
    }
}

void PauseUIManager::ShowPauseButton() {
    const bool shown = !_paused && CanPause();
    // Polled from Update() because the game can begin its ending without telling this class; the
    // remembered state keeps Show() to real changes.
    if (!_parts.pauseButton || shown == _pauseButtonShown) return;
    _pauseButtonShown = shown;
    _parts.pauseButton->Show(shown);
}

void PauseUIManager::TogglePause() {
    if (_paused)
        Resume();
    else
        Pause();
}

void PauseUIManager::Pause() {
    if (_paused || !CanPause()) return;
    _paused = true;
    StopTime();
    if (_game) _game->SetPaused(true);
    AudioManager::SetDucked(true);
    if (_parts.playView) _parts.playView->Show(false);
    if (_parts.panel) _parts.panel->Show(true);
    if (_parts.firstButton) Engine::UiSystem::Of(World()).Navigation().SetFocus(_parts.firstButton);
    ShowPauseButton();
}

void PauseUIManager::Resume() {
    if (!_paused) return;
    _paused = false;
    if (_parts.settings) _parts.settings->Close();
    if (_parts.panel) _parts.panel->Show(false);
    if (_parts.playView) _parts.playView->Show(true);
    if (_game) _game->SetPaused(false);
    RestartTime();
    AudioManager::SetDucked(false);
    ShowPauseButton();
}

void PauseUIManager::StopTime() {
    // Read before the scale goes to 0: a second call without RestartTime() in between would record
    // the stopped clock.
    _timeScale = Engine::Time::TimeScale();
    _fixedDeltaTime = Engine::Time::FixedDeltaTime();
    TimeUtil* time = TimeUtil::Instance();
    // Whether the block was already held must be read before taking it. With a scale of 0.3 and
    // the block held, resuming writes 0.3 back; with 0.3 and no block, it releases the block and
    // resets the scale.
    _blockedChange = time && time->BlockChange();
    if (time) time->SetBlockChange(true);
    Engine::Time::SetTimeScale(0.0f);
}

// Bullet time held the block before the pause: its scale comes back and it
// keeps the block. Otherwise a slow motion that ran is over: normal time.
void PauseUIManager::RestartTime() {
    TimeUtil* time = TimeUtil::Instance();
    if (time && !_blockedChange) {
        time->SetBlockChange(false);
        time->ResetTimeScale();
        return;
    }
    // Also the path without a TimeUtil: the recorded values go straight back.
    Engine::Time::SetTimeScale(_timeScale);
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
}

void PauseUIManager::OnResumeClicked() {
    if (!_paused) return;
    PlayButtonPress();
    Resume();
}

void PauseUIManager::OnSettingsClicked() {
    if (!_paused || !_parts.settings || SettingsOpen()) return;
    PlayButtonPress();
    // _paused stays set behind the settings; the listener from Start() shows the panel again when
    // they close.
    if (_parts.panel) _parts.panel->Show(false);
    _parts.settings->Open();
}

void PauseUIManager::OnRestartClicked() { Leave(false); }

void PauseUIManager::OnMainMenuClicked() { Leave(true); }

void PauseUIManager::Leave(bool toMainMenu) {
    if (!_paused || _leaving) return;
    PlayButtonPress();
    // Set before Resume(), whose ShowPauseButton() would otherwise bring the on-screen button back
    // for a game being left.
    _leaving = true;
    Resume();
    if (_game) {
        toMainMenu ? _game->BackToMainMenu() : _game->RestartGame();
        return;
    }
    using General::SceneManagement::SceneNames;
    const char* scene = toMainMenu ? SceneNames::MAIN_MENU : SceneNames::GAME;
    if (auto* loader = General::SceneManagement::SceneLoader::Instance()) {
        loader->LoadSceneAsync(scene);
        return;
    }
    Engine::Log::Warning("PauseUIManager: no SceneLoader; loading the scene directly.");
    World().Scenes().LoadScene(scene);
}

void PauseUIManager::PlayButtonPress() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::ButtonPress);
}

} // namespace Quillfen
