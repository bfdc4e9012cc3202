#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// A touch stick as the UI draws it: it appears where a finger lands (origin),
// its knob follows the finger up to `radius` from the origin, and it hides when
// the finger lifts. Positions and radius in screen coordinates.
struct FloatingStick {
    bool visible = false;
    Vector2 origin;
    Vector2 knob;
    float radius = 0.0f;
};

} // namespace Engine
