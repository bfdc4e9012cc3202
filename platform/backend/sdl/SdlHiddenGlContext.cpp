/*
 * Makes a hidden window with a current GL context, trying video drivers in turn until one works.
 * The constructor picks the order and TryDriver does one whole attempt, undoing its window and its
 * video subsystem reference when it fails, so the next attempt starts afresh. A non-null context
 * marks success; otherwise the error text holds the reasons. The destructor releases the context
 * before the window it was made for.
 */
#include "platform/backend/sdl/SdlHiddenGlContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace Engine {

SdlHiddenGlContext::SdlHiddenGlContext(int width, int height) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is the only one tried, so a failure reports that driver
    // instead of hiding behind another.
    if (chosen != nullptr && *chosen != '\0') {
        TryDriver(chosen, width, height);
        return;
    }
    const bool desktop = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    std::string reasons;
    // Null stands for SDL's own choice. With a display the order is default, then offscreen;
    // without one it is offscreen, then default.
    const char* const order[2] = {desktop ? nullptr : "offscreen", desktop ? "offscreen" : nullptr};
    for (const char* driver : order) {
        if (TryDriver(driver, width, height)) return;
        // TryDriver overwrites the error each time, so the reasons are gathered here, joined as
        // "default video driver: ...; offscreen video driver: ...".
        reasons += (reasons.empty() ? "" : "; ") + _error;
    }
    _error = "no GL 3.3 or GLES 3.0 context can be made here (" + reasons +
             "); run under xvfb-run -a or where SDL's offscreen driver finds Mesa's EGL";
}

bool SdlHiddenGlContext::TryDriver(const char* driver, int width, int height) {
    const std::string name = driver != nullptr ? driver : "default";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver != nullptr ? driver : "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = name + " video driver: " + SDL_GetError();
        return false;
    }
    // Loaded once more than the windows unload it: the driver stays mapped until exit.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        _error = name + " video driver: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Attributes are global to SDL and must be set before the window is created; the reset drops
    // what an earlier attempt asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window != nullptr) _context = SDL_GL_CreateContext(_window);
    // Core was refused: the window is made anew with the ES attributes, because the kind of
    // context can decide how the window itself is made.
    if (_window != nullptr && _context == nullptr) {
        SDL_DestroyWindow(_window);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window != nullptr) _context = SDL_GL_CreateContext(_window);
    }
    if (_context != nullptr) return true;
    // Read before the cleanup below, whose SDL calls could replace the message.
    _error = name + " video driver: " + SDL_GetError();
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

SdlHiddenGlContext::~SdlHiddenGlContext() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    // Only a successful attempt still holds the video subsystem; a failed one has already given it
    // back.
    if (_context != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen SdlHiddenGlContext::GetScreen() const {
    Screen screen;
    SDL_GetWindowSize(_window, &screen.width, &screen.height);
    SDL_GL_GetDrawableSize(_window, &screen.drawableWidth, &screen.drawableHeight);
    return screen;
}

// Needs this context current, as the loaded functions act on the current one. A kind whose
// functions cannot be loaded is skipped.
void SdlHiddenGlContext::DeleteEveryObject() {
    // Through SDL's loader: this side of the backends has no GL headers.
    using IsObject = unsigned char (*)(unsigned);
    using DeleteObjects = void (*)(int, const unsigned*);
    using DeleteProgram = void (*)(unsigned);
    const auto load = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const struct {
        IsObject is;
        DeleteObjects remove;
    } kinds[] = {
        {reinterpret_cast<IsObject>(load("glIsTexture")),
         reinterpret_cast<DeleteObjects>(load("glDeleteTextures"))},
        {reinterpret_cast<IsObject>(load("glIsFramebuffer")),
         reinterpret_cast<DeleteObjects>(load("glDeleteFramebuffers"))},
        {reinterpret_cast<IsObject>(load("glIsBuffer")),
         reinterpret_cast<DeleteObjects>(load("glDeleteBuffers"))},
        {reinterpret_cast<IsObject>(load("glIsVertexArray")),
         reinterpret_cast<DeleteObjects>(load("glDeleteVertexArrays"))},
    };
    const auto isProgram = reinterpret_cast<IsObject>(load("glIsProgram"));
    const auto deleteProgram = reinterpret_cast<DeleteProgram>(load("glDeleteProgram"));
    // Tries names 1 to 1023; 0 is left out because GL reserves it and it names no deletable
    // object.
    for (unsigned name = 1; name < 1024; ++name) {
        for (const auto& kind : kinds)
            if (kind.is && kind.remove && kind.is(name)) kind.remove(1, &name);
        // Programs and shaders share one set of names, so the test also keeps a shader's name from
        // glDeleteProgram, which would raise a GL error.
        if (isProgram && deleteProgram && isProgram(name)) deleteProgram(name);
    }
}

} // namespace Engine
