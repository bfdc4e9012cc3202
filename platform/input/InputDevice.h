#pragma once

#include <cstdint>

namespace Engine {

// The kind of device the player touched last; it alone drives the sticks.
enum class InputDevice : uint8_t {
    KeyboardMouse,
    Gamepad,
    Touch
};

} // namespace Engine
