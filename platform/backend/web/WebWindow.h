#pragma once

#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/host/Window.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The page's canvas as the game's window, through SDL's emscripten backend,
// with a WebGL2 (OpenGL ES 3.0) context. The page sizes the canvas with CSS to
// the whole browser window; the window size is in CSS pixels (what touch and
// pointer positions are given in) and the drawable size in device pixels, so
// the picture is sharp at any devicePixelRatio. A hidden tab reads as a lost
// focus, so the game holds still until it is shown again; so does a lost WebGL
// context, until the browser gives it back and the renderer has made its GL
// objects again.
class WebWindow final : public Window {
public:
    // None, with a message for the player in `error`, when the browser gives no WebGL2.
    static std::unique_ptr<WebWindow> Open(const std::string& mappingFolder, std::string& error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool PumpEvents(InputEvents& events) override;
    const Screen& GetScreen() const override { return _screen; }
    // Asks the browser for full-screen (it grants it only while handling a tap or key).
    void SetFullScreen(bool fullScreen) override;
    void Present() override;
    bool IsMinimized() const override { return _hidden || _contextLost; }
    void SetCursorVisible(bool visible) override;

    // Called once the browser has given a lost context back, before anything draws.
    void OnContextRestored(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    // GL_VERSION of the context, for the log.
    const std::string& GlVersion() const { return _glVersion; }

private:
    WebWindow() = default;
    void RefreshScreen();
    void FollowContext();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::string _glVersion;
    Screen _screen;
    SdlGamepads _gamepads;
    bool _hidden = false;
    bool _contextLost = false;
    std::function<void()> _rebuild;
    bool _cursorVisible = true;
};

} // namespace Engine
