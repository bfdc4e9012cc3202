#include "platform/render/TrailRenderer.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Engine {

TrailRenderer::TrailRenderer(int capacity) : _points(static_cast<size_t>(std::max(2, capacity))) {
    DrawFromPositionOnly();
}

void TrailRenderer::Clear() {
    _count = 0;
    _hasLast = false;
    FollowEmitting();
}

void TrailRenderer::SetEmitting(bool emitting) {
    _emitting = emitting;
    FollowEmitting();
}

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    const int size = static_cast<int>(_points.size());
    return _points[static_cast<size_t>((_newest - index + size) % size)];
}

float TrailRenderer::AgeFraction(float age) const {
    return _time > 0.0f ? std::min(1.0f, age / _time) : 1.0f;
}

Color TrailRenderer::PointColor(int index) const { return _gradient.Evaluate(AgeFraction(AgeOf(At(index)))); }

float TrailRenderer::PointHalfWidth(int index) const { return HalfWidthAt(AgeFraction(AgeOf(At(index)))); }

float TrailRenderer::HalfWidthAt(float ageFraction) const {
    return 0.5f * (_startWidth + (_endWidth - _startWidth) * ageFraction);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts afresh rather than joining its old end.
    Clear();
}

void TrailRenderer::LateUpdate() {
    _clock += Engine::Time::DeltaTime();
    // Unseen, a trail keeps no points: once frames are drawn again it starts afresh.
    if (!World().IsDrawn()) return Clear();
    while (_count > 0 && AgeOf(At(_count - 1)) >= _time) --_count;

    if (!_emitting) return FollowEmitting();
    const Vector2 position = GetTransform().Position();
    // Spacing is kept from the last point recorded, even once it has aged out:
    // an object standing still leaves no fresh points behind.
    if (_hasLast && (position - _lastPosition).SqrMagnitude() < _minVertexDistance * _minVertexDistance)
        return;
    _hasLast = true;
    _lastPosition = position;
    _newest = (_newest + 1) % static_cast<int>(_points.size());
    _points[static_cast<size_t>(_newest)] = {position, _clock};
    _count = std::min(_count + 1, static_cast<int>(_points.size()));
}

void TrailRenderer::Draw(RenderFrame& frame, const RenderPose& pose) {
    if (_count == 0) return;
    StripItem strip;
    strip.firstPoint = static_cast<uint32_t>(frame.stripPoints.size());
    strip.blend = _blend;
    strip.sortOrder = SortOrder();
    Gradient::RisingWalk colorAt(_gradient); // each point is older than the one before
    // While emitting, the trail reaches all the way to the object as drawn.
    if (_emitting && (pose.position - At(0).position).SqrMagnitude() > 1e-8f) {
        const Color color = colorAt.At(0.0f);
        frame.stripPoints.push_back({pose.position, 0.5f * _startWidth, color});
    }
    // Written field by field where they go: a point built aside and copied in
    // is read back before its parts are stored, which stalls the copy.
    const size_t first = frame.stripPoints.size();
    frame.stripPoints.resize(first + static_cast<size_t>(_count));
    StripPoint* out = frame.stripPoints.data() + first;
    const int size = static_cast<int>(_points.size());
    for (int i = 0, ring = _newest; i < _count; ++i, ring = ring == 0 ? size - 1 : ring - 1, ++out) {
        const Point& point = _points[static_cast<size_t>(ring)];
        const float t = AgeFraction(AgeOf(point));
        out->position = point.position;
        out->halfWidth = HalfWidthAt(t);
        out->color = colorAt.At(t);
    }
    strip.pointCount = static_cast<uint32_t>(frame.stripPoints.size()) - strip.firstPoint;
    if (strip.pointCount < 2) {
        frame.stripPoints.resize(strip.firstPoint);
        return;
    }
    frame.strips.push_back(strip);
}

} // namespace Engine
