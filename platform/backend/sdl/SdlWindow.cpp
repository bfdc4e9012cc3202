#include "platform/backend/sdl/SdlWindow.h"

#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr const char* HEADLESS_HINT = " Run with --headless to play without a window.";

struct ContextRequest {
    int major;
    int minor;
    int profile;
    const char* name;
};

// A position remembered from a display that is gone would open the window out
// of sight: keep it only if the window's title bar lands on some display.
bool IsOnSomeDisplay(int x, int y, int width) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        const SDL_Rect title{x, y, width, 32};
        SDL_Rect overlap;
        if (SDL_IntersectRect(&title, &bounds, &overlap) && overlap.w >= 64) return true;
    }
    return false;
}

// Without a display SDL may fall back to a driver that shows nothing (Debian's
// SDL picks "offscreen"): a window there would run unseen until killed. Only
// a driver that was asked for by name is taken as it is.
bool ShowsNothingUnasked(const char* driver) {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named && *named) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string ContextVersion() {
    typedef const unsigned char*(SDLCALL * GetString)(unsigned int);
    constexpr unsigned int GL_VERSION_NAME = 0x1F02;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* version = getString ? getString(GL_VERSION_NAME) : nullptr;
    return version ? reinterpret_cast<const char*>(version) : "unknown";
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string& error) {
    // Windows scales a DPI-unaware window's pixels up; ask for the real ones
    // (the drawable size), as macOS and Wayland give with ALLOW_HIGHDPI.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")." + HEADLESS_HINT;
        return nullptr;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothingUnasked(driver)) {
        error = std::string("No display to open a window on (SDL found none and fell back to its ") + driver +
                " driver, which shows nothing)." + HEADLESS_HINT;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Loaded once and kept: unloading the GL driver (Mesa's among them) at the
    // end only makes its one-time allocations look leaked. The video
    // subsystem stays up for the same reason until the process ends.
    static bool glLoaded = false;
    if (!glLoaded) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("No OpenGL driver (") + SDL_GetError() + ")." + HEADLESS_HINT;
            return nullptr;
        }
        glLoaded = true;
    }
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
    const int width = std::max(MIN_WIDTH, settings.width);
    const int height = std::max(MIN_HEIGHT, settings.height);
    const bool placed = settings.hasPosition && IsOnSomeDisplay(settings.x, settings.y, width);
    const int x = placed ? settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // The window is made again for the fallback: on some systems the kind of
    // context decides how the window itself is made (GLX or EGL).
    const ContextRequest requests[] = {
        {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "OpenGL 3.3 core"},
        {3, 0, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3.0"},
    };
    std::string reasons;
    for (const ContextRequest& request : requests) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        if (request.profile == SDL_GL_CONTEXT_PROFILE_CORE)
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window->_window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
        if (!window->_window) {
            reasons += std::string(request.name) + ": " + SDL_GetError() + "; ";
            continue;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context) {
            window->_gles = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        reasons += std::string(request.name) + ": " + SDL_GetError() + "; ";
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    if (!window->_context) {
        if (!reasons.empty()) reasons.resize(reasons.size() - 2);
        error = "Cannot open a window with OpenGL 3.3 or OpenGL ES 3.0 (" + reasons + ")." + HEADLESS_HINT;
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    SDL_SetWindowMinimumSize(window->_window, MIN_WIDTH, MIN_HEIGHT);
    window->_glVersion = ContextVersion();
    window->SetVsync(settings.vsync);
    window->_windowed = {placed ? settings.x : 0, placed ? settings.y : 0, width, height};
    if (!settings.fullScreen) window->RememberWindowedBounds();
    window->RefreshScreen();

    std::string padError;
    if (!window->_gamepads.Start(settings.mappingFolder, padError))
        Log::Warning("Gamepads are not available: " + padError);
    return window;
}

SdlWindow::~SdlWindow() {
    if (!_cursorVisible) SDL_ShowCursor(SDL_ENABLE);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

bool SdlWindow::IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

bool SdlWindow::PumpEvents(InputEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && IsFullScreenToggle(event.key)) {
            if (!event.key.repeat) SetFullScreen(!_screen.fullScreen);
            // Its key-up goes too, so a screen never sees half a key press.
            _swallowKeyUp = event.key.keysym.scancode;
            continue;
        }
        if (event.type == SDL_KEYUP && event.key.keysym.scancode == _swallowKeyUp &&
            _swallowKeyUp != SDL_SCANCODE_UNKNOWN) {
            _swallowKeyUp = SDL_SCANCODE_UNKNOWN;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            RefreshScreen();
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                RememberWindowedBounds();
        }
        if (event.type == SDL_QUIT) _quit = true;
        _gamepads.HandleEvent(event);
        SdlEventTranslator::Translate(event, _screen, events);
    }
    RefreshScreen();
    return !_quit;
}

void SdlWindow::RefreshScreen() {
    if (!_window) return;
    SDL_GetWindowSize(_window, &_screen.width, &_screen.height);
    SDL_GL_GetDrawableSize(_window, &_screen.drawableWidth, &_screen.drawableHeight);
    const Uint32 flags = SDL_GetWindowFlags(_window);
    _screen.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    _screen.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::RememberWindowedBounds() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // A full-screen or maximised size is not the size to come back to.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    WindowFrame::Point reported;
    SDL_GetWindowPosition(_window, &reported.x, &reported.y);
    const WindowFrame::Point created = CreationFrame().CreationPosition(reported);
    _windowed.x = created.x;
    _windowed.y = created.y;
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
}

WindowFrame SdlWindow::CreationFrame() const {
    // Elsewhere SDL places the client area itself at the position it is given.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return {};
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(_window, &frame.top, &frame.left, nullptr, nullptr) != 0) return {};
    return frame;
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (!_window) return;
    if (fullScreen) RememberWindowedBounds();
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Full-screen could not be changed: ") + SDL_GetError());
    RefreshScreen();
}

void SdlWindow::Present() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool SdlWindow::IsMinimized() const {
    return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::SetCursorVisible(bool visible) {
    if (visible == _cursorVisible) return;
    _cursorVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::SetVsync(bool on) {
    _nextFrame = 0;
    _lastCall = 0;
    _quickFrames = 0;
    _vsyncIgnored = false;
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        _swapInterval = 0;
        return true;
    }
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        _swapInterval = -1;
        return true;
    }
    if (SDL_GL_SetSwapInterval(1) == 0) {
        _swapInterval = 1;
        return true;
    }
    _swapInterval = 0;
    return false;
}

int SdlWindow::DisplayRefreshRate() const {
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    SDL_DisplayMode mode;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::CapFrameRate() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(DisplayRefreshRate());
    uint64_t now = SDL_GetPerformanceCounter();
    if (_swapInterval != 0 && !_vsyncIgnored) {
        // Some drivers accept a swap interval and never wait (Xvfb, some
        // compositors): frames far shorter than a refresh, many in a row, mean
        // the swap does not wait, and the loop caps itself from then on.
        const bool quick = _lastCall != 0 && now - _lastCall < period / 2;
        _quickFrames = quick ? _quickFrames + 1 : 0;
        _lastCall = now;
        if (_quickFrames < QUICK_FRAMES_BEFORE_CAPPING) return;
        _vsyncIgnored = true;
        Log::Info("The display does not wait for vsync; the frame rate is capped instead.");
    }
    // More than a frame late (a stall, the first call): start again from now
    // rather than rushing frames to catch up.
    if (_nextFrame == 0 || now > _nextFrame + period) {
        _nextFrame = now + period;
        return;
    }
    while (now < _nextFrame) {
        const uint64_t left = (_nextFrame - now) * 1000 / frequency;
        // SDL_Delay may oversleep by a millisecond: sleep short, then yield.
        SDL_Delay(left >= 2 ? static_cast<Uint32>(left - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
    _nextFrame += period;
}

void SdlWindow::WaitForEvents(int timeoutMilliseconds) { SDL_WaitEventTimeout(nullptr, timeoutMilliseconds); }

} // namespace Engine
