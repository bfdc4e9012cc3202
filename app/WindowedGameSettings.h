#pragma once

#include <functional>

namespace Engine {
class Window;
}

namespace Quillfen::App {

// Keeps the window and the player's settings in step: a change of the
// full-screen or vsync setting reaches the window at once, and a full-screen
// toggled by Alt+Enter or F11 becomes the setting, so the settings screen
// shows it and the next run starts that way.
class WindowedGameSettings {
public:
    using VsyncSwitch = std::function<void(bool on)>;

    // Listens to the settings from now on. `vsyncAllowed` false (the command
    // line said off) keeps vsync off whatever the setting says.
    WindowedGameSettings(Engine::Window& window, VsyncSwitch setVsync, bool vsyncAllowed);
    ~WindowedGameSettings();
    WindowedGameSettings(const WindowedGameSettings&) = delete;
    WindowedGameSettings& operator=(const WindowedGameSettings&) = delete;

    // Once a frame, after the window's events: a full-screen the keys changed is saved.
    void AfterFrame();

private:
    void ApplyFullScreen();

    Engine::Window& _window;
    VsyncSwitch _setVsync;
    bool _vsyncAllowed;
    bool _knownFullScreen;
};

} // namespace Quillfen::App
