#pragma once

#include "platform/host/Screen.h"

#include <string>

struct SDL_Window;

namespace Engine {

// A hidden SDL window with a current GL 3.3 core context (GLES 3.0 when core is
// refused), for drawing through the real renderer without showing anything
// (render tests, the render bench). Picks the video driver:
// SDL_VIDEODRIVER when set, the desktop's when DISPLAY or WAYLAND_DISPLAY is
// set, else SDL's offscreen driver (Mesa through EGL, no display needed); it
// tries the other before giving up, and Error() then says why for the skip.
class SdlHiddenGlContext {
public:
    SdlHiddenGlContext(int width, int height);
    ~SdlHiddenGlContext();
    SdlHiddenGlContext(const SdlHiddenGlContext&) = delete;
    SdlHiddenGlContext& operator=(const SdlHiddenGlContext&) = delete;

    bool Ok() const { return _context != nullptr; }
    const std::string& Error() const { return _error; }
    // The window as the renderer sees it: drawable size in pixels.
    Screen GetScreen() const;
    // What a lost context leaves a renderer: every texture, framebuffer,
    // buffer, vertex array and program of the context (among the first
    // names) deleted under its feet.
    void DeleteEveryObject();

private:
    bool TryDriver(const char* driver, int width, int height);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::string _error;
};

} // namespace Engine
