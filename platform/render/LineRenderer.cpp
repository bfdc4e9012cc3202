/*
 * The points sit in a vector whose reserved capacity is the limit on their number, so it does not
 * reallocate after construction. Draw appends them to the frame's shared point list and adds one
 * strip that refers to them by index.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace Engine {

// At least two, the fewest points that Draw accepts.
LineRenderer::LineRenderer(int capacity) { _points.reserve(static_cast<size_t>(std::max(2, capacity))); }

void LineRenderer::SetPositionCount(int count) {
    _points.resize(static_cast<size_t>(std::clamp(count, 0, Capacity())));
}

void LineRenderer::SetPosition(int index, Vector2 position) {
    if (index >= 0 && index < PositionCount()) _points[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(const Vector2* positions, int count) {
    count = std::clamp(count, 0, Capacity());
    _points.assign(positions, positions + count);
}

void LineRenderer::Draw(RenderFrame& frame, const RenderPose& pose) {
    if (_points.size() < 2) return;
    StripItem strip;
    // Read before the loop appends, so it indexes this strip's own first point.
    strip.firstPoint = static_cast<uint32_t>(frame.stripPoints.size());
    strip.pointCount = static_cast<uint32_t>(_points.size());
    strip.blend = _blend;
    strip.sortOrder = SortOrder();
    strip.antialiased = _antialiased;
    for (const Vector2& p : _points)
        frame.stripPoints.push_back({_useWorldSpace ? p : pose.TransformPoint(p), 0.5f * _width, _color});
    frame.strips.push_back(strip);
}

} // namespace Engine
