/*
 * Reads its stick from the world's input state on each call and clamps each axis separately, so a
 * diagonal may exceed length 1.
 */
#include "platform/input/OnScreenJoystick.h"

#include "platform/math/MathOps.h"
#include "platform/scene/Runtime.h"

namespace Engine {

Vector2 OnScreenJoystick::Direction() const {
    const Vector2 raw = World().Input().StickDirection(_stick);
    return {Clamp(raw.x, -1.0f, 1.0f), Clamp(raw.y, -1.0f, 1.0f)};
}

} // namespace Engine
