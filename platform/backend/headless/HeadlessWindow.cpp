/*
 * Plays scripted input back through the window interface: the setters change the screen at once
 * and queue the matching event, and the next pump hands the queue over and empties it.
 */
#include "platform/backend/headless/HeadlessWindow.h"

namespace Engine {

bool HeadlessWindow::PumpEvents(InputEvents& events) {
    for (const InputEvent& event : _queue) {
        events.Push(event);
        // Never cleared again: from this pump on, each call returns false.
        if (event.type == InputEventType::QuitRequested) _quit = true;
    }
    _queue.clear();
    return !_quit;
}

void HeadlessWindow::Resize(int width, int height) {
    _screen.width = _screen.drawableWidth = width;
    _screen.height = _screen.drawableHeight = height;
    InputEvent event;
    event.type = InputEventType::Resized;
    Push(event);
}

void HeadlessWindow::SetFocused(bool focused) {
    // Unchanged focus queues nothing, whereas Resize queues an event on every call.
    if (_screen.focused == focused) return;
    _screen.focused = focused;
    InputEvent event;
    event.type = focused ? InputEventType::FocusGained : InputEventType::FocusLost;
    Push(event);
}

} // namespace Engine
