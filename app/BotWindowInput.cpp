/*
 * Filters focus losses out of the frame's events in place, then has the wrapped bot poll the same
 * state, so it never meets them.
 */
#include "app/BotWindowInput.h"

namespace Quillfen::App {

void BotWindowInput::Poll(Engine::InputState& state, float unscaledDelta) {
    _kept.Clear();
    for (const Engine::InputEvent& event : state.events)
        if (event.type != Engine::InputEventType::FocusLost) _kept.Push(event);
    if (_kept.Size() != state.events.Size()) {
        state.events.Clear();
        for (const Engine::InputEvent& event : _kept) state.events.Push(event);
    }
    _bot.Poll(state, unscaledDelta);
}

} // namespace Quillfen::App
