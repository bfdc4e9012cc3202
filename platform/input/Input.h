#pragma once

#include "platform/input/FloatingStick.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

namespace Engine {

// The two sticks the game is played with.
enum class Stick {
    Left = 0,
    Right = 1
};

// What the devices say this frame: the two stick directions (each axis in
// [-1, 1], zero when released), the pointer in screen coordinates, and the
// events the host pumped for this frame (sources and screens read them).
// The game tells the devices where the craft is on screen (`aimOrigin`, set by
// an AimOrigin component): the mouse aims from there toward the pointer.
struct InputState {
    Vector2 sticks[2];
    Vector2 pointer;
    bool pointerHeld = false;
    Vector2 aimOrigin;
    bool hasAimOrigin = false;
    // The touch sticks as the UI draws them (hidden unless a finger holds one).
    FloatingStick touchSticks[2];
    // The kind of device the player used last, and whether the pad in use
    // was unplugged this frame. The player's devices set them; the bot and
    // scripts leave them at keyboard and mouse and no.
    InputDevice device = InputDevice::KeyboardMouse;
    bool padInUseLost = false;
    InputEvents events;

    Vector2 StickDirection(Stick stick) const { return sticks[static_cast<int>(stick)]; }
    void SetAimOrigin(Vector2 screenPoint) {
        aimOrigin = screenPoint;
        hasAimOrigin = true;
    }
    void ClearAimOrigin() { hasAimOrigin = false; }
};

// Feeds the sticks once per frame, before anything else runs, from this
// frame's events (the devices) or by itself (a script or the bot).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputState& state, float unscaledDelta) = 0;
};

} // namespace Engine
