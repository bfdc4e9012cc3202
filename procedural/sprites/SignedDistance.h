#pragma once

// Signed distances to the shapes the game's sprites are drawn from: negative
// inside, positive outside, in the caller's units. A canvas turns a distance
// into antialiased coverage, so every shape gets the same one-pixel edge.

#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillfen::Content {

class SignedDistance {
public:
    static float Circle(Engine::Vector2 p, Engine::Vector2 centre, float radius);
    // A box with rounded corners; `halfSize` includes the rounding.
    static float RoundedBox(Engine::Vector2 p, Engine::Vector2 centre, Engine::Vector2 halfSize,
                            float radius);
    // Distance to the segment a-b (a capsule once the caller subtracts a half width).
    static float Segment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
        return std::sqrt(SegmentSquared(p, a, b));
    }
    // Its square, for taking the nearest of many segments with one root.
    static float SegmentSquared(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
        const Engine::Vector2 pa = p - a, ba = b - a;
        const float lengthSq = Dot(ba, ba);
        const float t = lengthSq > 0.0f ? std::clamp(Dot(pa, ba) / lengthSq, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * t).SqrMagnitude();
    }
    // Any simple polygon, convex or not, corners in either winding.
    static float Polygon(Engine::Vector2 p, const std::vector<Engine::Vector2>& corners);
    // Distance to an open polyline (no sign).
    static float Polyline(Engine::Vector2 p, const std::vector<Engine::Vector2>& points, bool closed);

    // Corner lists for the polygon shapes.
    // A star of `points` tips, its inner corners at `innerRadius`, the first tip on +y.
    static std::vector<Engine::Vector2> StarCorners(Engine::Vector2 centre, float outerRadius,
                                                    float innerRadius, int points);
    // A circular saw blade of `teeth` hooked teeth between `rootRadius` and
    // `tipRadius`: each tooth climbs along a curved back to its tip and drops
    // steeply to the next root, so the tips lead when the blade turns
    // counter-clockwise.
    static std::vector<Engine::Vector2> SawCorners(Engine::Vector2 centre, float rootRadius, float tipRadius,
                                                   int teeth);
};

} // namespace Quillfen::Content
