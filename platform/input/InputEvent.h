#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The keys the game and its screens listen to; everything else is Unknown.
enum class Key : uint8_t {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Escape,
    Space,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum KeyModifier : uint8_t {
    MOD_SHIFT = 1 << 0,
    MOD_CTRL = 1 << 1,
    MOD_ALT = 1 << 2,
};

// A gamepad's buttons and axes, in the SDL GameController layout (A bottom, B right).
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis : uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count
};

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    PointerMove, // mouse moved: position
    PointerDown, // mouse button pressed: button (1 left, 2 middle, 3 right), position
    PointerUp,
    PointerWheel, // value: wheel steps, + away from the player
    TouchDown,    // finger landed: id, position
    TouchMove,
    TouchUp,
    PadAdded, // id: the pad's instance id
    PadRemoved,
    PadButtonDown, // id, padButton
    PadButtonUp,
    PadAxisMoved, // id, padAxis, value in [-1, 1] (triggers 0..1), y down as on the device
    FocusGained,
    FocusLost,
    Resized, // the window's size changed: read the new Screen
    QuitRequested,
};

// One thing a device did. Positions are in screen coordinates of the window
// (origin top left, y down), the same space as Screen::width/height.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Key key = Key::Unknown;
    uint8_t modifiers = 0;
    bool repeat = false; // a held key's auto-repeat
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    uint8_t button = 0;
    int64_t id = 0; // finger id or pad instance id
    Vector2 position;
    float value = 0.0f;
};

// This frame's events, in the order they happened. Cleared by the host before
// each pump; its storage is kept, so steady play allocates nothing.
class InputEvents {
public:
    InputEvents() { _events.reserve(256); }
    void Push(const InputEvent& event) { _events.push_back(event); }
    void Clear() { _events.clear(); }
    const std::vector<InputEvent>& All() const { return _events; }
    auto begin() const { return _events.begin(); }
    auto end() const { return _events.end(); }
    size_t Size() const { return _events.size(); }

private:
    std::vector<InputEvent> _events;
};

} // namespace Engine
