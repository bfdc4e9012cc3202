#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

// A picture in the sprite atlas. `id` indexes the atlas's regions; 0 is "no
// sprite" (nothing is drawn). `size` is the sprite's size in world units at
// scale 1, `pivot` the point of the sprite (0..1 from bottom left) that sits on
// the object's position.
struct Sprite {
    uint16_t id = 0;
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};

    constexpr bool IsNone() const { return id == 0; }
    constexpr bool operator==(const Sprite&) const = default;
};

// Where a sprite lies in the atlas, in texture coordinates (0..1, v down).
// `border` is the nine-slice border in texels (left, bottom, right, top); zero
// for plain sprites.
struct AtlasRegion {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;
};

} // namespace Engine
