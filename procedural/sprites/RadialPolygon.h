#pragma once

// The signed distance to a polygon that every ray from its centre crosses once
// (a saw blade, a star): the ray's angle picks the edge that decides inside or
// outside, and only the edges within `window` corners of it are measured, so a
// two-hundred-corner blade costs about as much per pixel as a twenty-corner one.
// Distances are exact within `reach` of the outline, where coverage is decided;
// farther out only their sign is.

#include "platform/math/Vector2.h"

#include <vector>

namespace Quillfen::Content {

class RadialPolygon {
public:
    // `corners` in counter-clockwise order around `centre`.
    RadialPolygon(Engine::Vector2 centre, std::vector<Engine::Vector2> corners, int window, float reach);

    float Distance(Engine::Vector2 p) const;
    // The farthest corner from the centre.
    float OuterRadius() const { return _outerRadius; }
    const std::vector<Engine::Vector2>& Corners() const { return _corners; }

private:
    Engine::Vector2 _centre;
    std::vector<Engine::Vector2> _corners; // relative to the centre
    std::vector<float> _angles;            // of each corner, rising from _angles[0]
    int _window;
    float _outerRadius = 0.0f;
    float _innerRadius = 0.0f; // the outline's nearest approach to the centre
    float _reach;
};

} // namespace Quillfen::Content
