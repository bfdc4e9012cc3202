/*
 * Looks at the viewer's events before the replay's player gets the same input state. What it finds
 * is kept in two flags, which the playback loop reads between frames through Left and Speed. Once
 * raised, _left stays raised, while _fast follows the latest press or release.
 */
#include "app/ReplayViewerInput.h"

#include "bot/AttractMode.h"

namespace Quillfen::App {

namespace {

using Engine::InputEventType;
using Engine::Key;
using Engine::PadButton;

// Only presses count, so letting go of a key held since before the replay does not leave it.
bool IsLeaveKey(const Engine::InputEvent& event) {
    if (event.type == InputEventType::KeyDown)
        return event.key == Key::Escape || event.key == Key::Backspace;
    return event.type == InputEventType::PadButtonDown && event.padButton == PadButton::B;
}

// Down, up or neither for the key that plays faster.
int FastChange(const Engine::InputEvent& event) {
    const bool key = event.key == Key::Space || event.key == Key::Enter;
    if (event.type == InputEventType::KeyDown && key) return 1;
    if (event.type == InputEventType::KeyUp && key) return -1;
    const bool pad = event.padButton == PadButton::A;
    if (event.type == InputEventType::PadButtonDown && pad) return 1;
    if (event.type == InputEventType::PadButtonUp && pad) return -1;
    return 0;
}

} // namespace

void ReplayViewerInput::Read(const Engine::InputEvent& event) {
    if (IsLeaveKey(event)) _left = true;
    // 0 means the event is not about speed, and leaves _fast as it was.
    if (const int change = FastChange(event)) _fast = change > 0;
}

void ReplayViewerInput::Poll(Engine::InputState& state, float unscaledDelta) {
    // Has to come before the player's Poll, after which the events are the recorded ones.
    if (_demo && Content::AttractMode::HasPlayerInput(state.events)) _left = true;
    for (const Engine::InputEvent& event : state.events) {
        Read(event);
        if (_demo && event.type == InputEventType::FocusLost) _left = true;
    }
    if (_player) _player->Poll(state, unscaledDelta);
}

} // namespace Quillfen::App
