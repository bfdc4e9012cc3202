#pragma once

#include "platform/host/Window.h"
#include "platform/input/InputEvent.h"

#include <vector>

namespace Engine {

// A window with nothing behind it: a fixed 1280x720 screen, no pixels, and
// the events a test scripts, handed out by the next pump in the order pushed.
class HeadlessWindow final : public Window {
public:
    HeadlessWindow() { _queue.reserve(64); }

    bool PumpEvents(InputEvents& events) override;
    const Screen& GetScreen() const override { return _screen; }
    void SetFullScreen(bool fullScreen) override { _screen.fullScreen = fullScreen; }
    void Present() override { ++_presented; }
    bool IsMinimized() const override { return _minimized; }
    void SetCursorVisible(bool visible) override { _cursorVisible = visible; }

    // Scripting: queued for the next pump.
    void Push(const InputEvent& event) { _queue.push_back(event); }
    // Resizes now and queues the Resized event a real window would send.
    void Resize(int width, int height);
    // Changes focus now and queues the matching event.
    void SetFocused(bool focused);
    void SetMinimized(bool minimized) { _minimized = minimized; }

    bool CursorVisible() const { return _cursorVisible; }
    int PresentCount() const { return _presented; }

private:
    Screen _screen;
    std::vector<InputEvent> _queue;
    bool _quit = false;
    bool _minimized = false;
    bool _cursorVisible = true;
    int _presented = 0;
};

} // namespace Engine
