#pragma once

#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/backend/sdl/WindowFrame.h"
#include "platform/host/Window.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The desktop window: resizable, sharp on HiDPI screens (the drawable size is
// in pixels, the window size in screen coordinates), with an OpenGL 3.3 core
// context, or OpenGL ES 3.0 where the driver has no 3.3. Alt+Enter and F11
// toggle desktop full-screen inside the pump and are not passed on as keys.
// The pump also opens and closes the gamepads as they come and go.
class SdlWindow final : public Window {
public:
    // What the caller remembers between runs (in the settings store) and passes back.
    struct Settings {
        int width = 1280;
        int height = 720;
        bool hasPosition = false; // otherwise centred
        int x = 0;
        int y = 0;
        bool fullScreen = false;
        bool vsync = true;
        std::string title = "Quillfen";
        // Where a player's gamecontrollerdb.txt may be (the saved-data folder); may be empty.
        std::string mappingFolder;
    };
    // The window's size and position when not full-screen, to store on exit:
    // the position is the one to create it at again (Settings::x and y).
    struct Bounds {
        int x = 0;
        int y = 0;
        int width = 1280;
        int height = 720;
    };

    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 180;
    static constexpr int QUICK_FRAMES_BEFORE_CAPPING = 30;

    // None, with a message for the player in `error` (which suggests
    // --headless), when there is no display or no usable GL context.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool PumpEvents(InputEvents& events) override;
    const Screen& GetScreen() const override { return _screen; }
    void SetFullScreen(bool fullScreen) override;
    void Present() override;
    bool IsMinimized() const override;
    void SetCursorVisible(bool visible) override;

    // On: adaptive vsync where the driver has it, else plain. False when the
    // driver refused (the loop should then cap itself).
    bool SetVsync(bool on);
    // The swap interval in use: -1 adaptive, 1 vsync, 0 off.
    int SwapInterval() const { return _swapInterval; }
    // The refresh rate of the display the window is on; 60 when SDL does not know.
    int DisplayRefreshRate() const;
    // Without vsync, sleeps until one display refresh after the previous call,
    // so the loop runs near the display's rate instead of spinning; with vsync,
    // returns at once (the swap waits), unless the swaps turn out not to wait.
    // Call once a frame after Present.
    void CapFrameRate();
    // Vsync was asked for and accepted, but the swaps do not wait.
    bool VsyncIgnored() const { return _vsyncIgnored; }
    // Sleeps until SDL has an event or the time is up (a minimised window's loop).
    void WaitForEvents(int timeoutMilliseconds);

    Bounds WindowedBounds() const { return _windowed; }
    bool IsGles() const { return _gles; }
    // GL_VERSION of the context, for the log.
    const std::string& GlVersion() const { return _glVersion; }
    SdlGamepads& Gamepads() { return _gamepads; }
    SDL_Window* Handle() const { return _window; }

private:
    SdlWindow() = default;
    void RefreshScreen();
    void RememberWindowedBounds();
    // What SDL_CreateWindow's position includes beyond the client area.
    WindowFrame CreationFrame() const;
    // True for Alt+Enter and F11, which toggle full-screen.
    static bool IsFullScreenToggle(const SDL_KeyboardEvent& key);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _gles = false;
    std::string _glVersion;
    int _swapInterval = 0;
    Screen _screen;
    Bounds _windowed;
    SdlGamepads _gamepads;
    bool _quit = false;
    bool _cursorVisible = true;
    SDL_Scancode _swallowKeyUp = SDL_SCANCODE_UNKNOWN;
    uint64_t _nextFrame = 0;
    uint64_t _lastCall = 0;
    int _quickFrames = 0;
    bool _vsyncIgnored = false;
};

} // namespace Engine
