#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// The two sticks the game is played with.
enum class Stick {
    Left = 0,
    Right = 1
};

// What the devices say this frame: the two stick directions (each axis in
// [-1, 1], zero when released) and the pointer in screen pixels.
struct InputState {
    Vector2 sticks[2];
    Vector2 pointer;
    bool pointerHeld = false;
    Vector2 screenSize{1280.0f, 720.0f};

    Vector2 StickDirection(Stick stick) const { return sticks[static_cast<int>(stick)]; }
};

// Feeds the input state once per frame, before anything else runs: devices in
// the windowed game, a script or a bot in headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputState& state, float unscaledDelta) = 0;
};

} // namespace Engine
