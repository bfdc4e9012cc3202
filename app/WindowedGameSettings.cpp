/*
 * Carries full-screen and vsync from the player's settings to the window, and full-screen back
 * again. Setting changes arrive through a subscription; window changes are found by comparing with
 * _knownFullScreen after each frame. That field keeps the two directions from answering each
 * other.
 */
#include "app/WindowedGameSettings.h"

#include "platform/host/Window.h"
#include "screens/GameSettings.h"

namespace Quillfen::App {

namespace {
using Setting = GameSettings::Setting;
}

WindowedGameSettings::WindowedGameSettings(Engine::Window& window, VsyncSwitch setVsync, bool vsyncAllowed)
    : _window(window), _setVsync(std::move(setVsync)), _vsyncAllowed(vsyncAllowed),
      _knownFullScreen(window.GetScreen().fullScreen) {
    // The subscription reports only later changes, so the present vsync setting is applied here.
    if (_setVsync) _setVsync(_vsyncAllowed && GameSettings::IsOn(Setting::Vsync));
    GameSettings::OnChanged().Subscribe(
        [this](Setting setting) {
            if (setting == Setting::FullScreen) ApplyFullScreen();
            if (setting == Setting::Vsync && _setVsync)
                _setVsync(_vsyncAllowed && GameSettings::IsOn(Setting::Vsync));
        },
        this);
}

// The lambda holds `this`, so it must be gone before the object is.
WindowedGameSettings::~WindowedGameSettings() { GameSettings::OnChanged().UnsubscribeAll(this); }

void WindowedGameSettings::ApplyFullScreen() {
    const bool wanted = GameSettings::IsOn(Setting::FullScreen);
    // What the window could not do shows on the next frame, and the setting follows it back.
    _knownFullScreen = wanted;
    if (_window.GetScreen().fullScreen != wanted) _window.SetFullScreen(wanted);
}

void WindowedGameSettings::AfterFrame() {
    const bool fullScreen = _window.GetScreen().fullScreen;
    if (fullScreen == _knownFullScreen) return;
    // Updated before Set, so a notice that comes back from it finds window and setting already
    // agreeing.
    _knownFullScreen = fullScreen;
    GameSettings::Set(Setting::FullScreen, fullScreen ? 1 : 0);
}

} // namespace Quillfen::App
