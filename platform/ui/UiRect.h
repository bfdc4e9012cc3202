#pragma once

#include "platform/math/Vector2.h"

namespace Engine {

// A rectangle of a canvas in canvas units: `x, y` its bottom-left corner, y up.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float Right() const { return x + width; }
    constexpr float Top() const { return y + height; }
    constexpr Vector2 Center() const { return {x + 0.5f * width, y + 0.5f * height}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

} // namespace Engine
