#pragma once

#include "platform/host/Screen.h"

namespace Engine {

class InputEvents;

// The window contract: one per host. The SDL backend opens a real window with a
// GL context; the headless one is a fixed-size window that reports nothing
// unless a test scripts it.
class Window {
public:
    virtual ~Window() = default;

    // Appends what the devices did since the last pump; returns false once the
    // player has asked to quit (window closed).
    virtual bool PumpEvents(InputEvents& events) = 0;
    virtual const Screen& GetScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Shows the frame the renderer drew (swaps buffers); waits for vsync if on.
    virtual void Present() = 0;
    // Minimised or hidden: the loop sleeps instead of drawing.
    virtual bool IsMinimized() const { return false; }
    virtual void SetCursorVisible(bool visible) { (void)visible; }
};

} // namespace Engine
