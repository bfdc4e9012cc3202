#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "screens/SettingsUIManager.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class IPausableGame;
class PanelFade;

// The pause panel of the game scene: resume, settings, restart and main menu.
// Escape, P or a gamepad's Start pauses and resumes, a gamepad's B resumes,
// the on-screen pause button pauses (for touch), and the window losing focus
// pauses, as does unplugging the gamepad in use. Once the game is ending (its end sequence, or a restart or
// exit under way) it is not paused any more.
//
// Pausing stops the world's time: the time scale goes to 0, and the
// time-scale block is held so that no slow motion ending meanwhile can start
// the clock again; the game holds its real-time bullet-time count. Resuming
// gives bullet time back its scale and block; a slow motion cut by the pause
// ends with it. The sound is ducked while paused. Restart and main menu
// resume first and then leave through the game's own sequence.
class PauseUIManager : public Engine::Component {
public:
    struct Parts {
        PanelFade* panel = nullptr;
        // Shown while the game can be paused.
        PanelFade* pauseButton = nullptr;
        // Where keys and gamepads start on the panel, and where they come back from the settings.
        Engine::Button* firstButton = nullptr;
        Engine::Button* settingsButton = nullptr;
        SettingsUIManager* settings = nullptr;
        // What the game shows over the arena: hidden while paused, so nothing runs through the panel.
        PanelFade* playView = nullptr;
    };

    explicit PauseUIManager(const Parts& parts, IPausableGame* game = nullptr) : _parts(parts), _game(game) {}

    // The game the panel pauses; must outlive the panel's pauses (same scene).
    void SetGame(IPausableGame* game) { _game = game; }

    bool IsPaused() const { return _paused; }
    bool CanPause() const;
    void Pause();
    void Resume();
    void TogglePause();

    void OnResumeClicked();
    void OnSettingsClicked();
    void OnRestartClicked();
    void OnMainMenuClicked();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool SettingsOpen() const;
    void ReadInput();
    void ShowPauseButton();
    void StopTime();
    void RestartTime();
    void Leave(bool toMainMenu);
    void PlayButtonPress();

    Parts _parts;
    IPausableGame* _game;
    Engine::Ref<SettingsUIManager> _listenedSettings;
    bool _paused = false;
    bool _leaving = false;
    bool _pauseButtonShown = false;
    // What pausing found, to give back.
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    bool _blockedChange = false;
};

} // namespace Quillfen
