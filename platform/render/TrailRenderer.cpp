#include "platform/render/TrailRenderer.h"

#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Engine {

TrailRenderer::TrailRenderer(int capacity) : _points(static_cast<size_t>(std::max(2, capacity))) {}

void TrailRenderer::Clear() {
    _count = 0;
    _hasLast = false;
}

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    const int size = static_cast<int>(_points.size());
    return _points[static_cast<size_t>((_newest - index + size) % size)];
}

float TrailRenderer::AgeFraction(float age) const {
    return _time > 0.0f ? std::min(1.0f, age / _time) : 1.0f;
}

Color TrailRenderer::PointColor(int index) const { return _gradient.Evaluate(AgeFraction(At(index).age)); }

float TrailRenderer::PointHalfWidth(int index) const {
    const float t = AgeFraction(At(index).age);
    return 0.5f * (_startWidth + (_endWidth - _startWidth) * t);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts afresh rather than joining its old end.
    Clear();
}

void TrailRenderer::LateUpdate() {
    const float dt = Engine::Time::DeltaTime();
    for (int i = 0; i < _count; ++i) {
        const int size = static_cast<int>(_points.size());
        _points[static_cast<size_t>((_newest - i + size) % size)].age += dt;
    }
    while (_count > 0 && At(_count - 1).age >= _time) --_count;

    if (!_emitting) return;
    const Vector2 position = GetTransform().Position();
    // Spacing is kept from the last point recorded, even once it has aged out:
    // an object standing still leaves no fresh points behind.
    if (_hasLast && (position - _lastPosition).SqrMagnitude() < _minVertexDistance * _minVertexDistance)
        return;
    _hasLast = true;
    _lastPosition = position;
    _newest = (_newest + 1) % static_cast<int>(_points.size());
    _points[static_cast<size_t>(_newest)] = {position, 0.0f};
    _count = std::min(_count + 1, static_cast<int>(_points.size()));
}

void TrailRenderer::Draw(RenderFrame& frame, const RenderPose& pose) {
    if (_count == 0) return;
    StripItem strip;
    strip.firstPoint = static_cast<uint32_t>(frame.stripPoints.size());
    strip.blend = _blend;
    strip.sortOrder = SortOrder();
    // While emitting, the trail reaches all the way to the object as drawn.
    if (_emitting && (pose.position - At(0).position).SqrMagnitude() > 1e-8f) {
        const Color color = _gradient.Evaluate(0.0f);
        frame.stripPoints.push_back({pose.position, 0.5f * _startWidth, color});
    }
    for (int i = 0; i < _count; ++i)
        frame.stripPoints.push_back({At(i).position, PointHalfWidth(i), PointColor(i)});
    strip.pointCount = static_cast<uint32_t>(frame.stripPoints.size()) - strip.firstPoint;
    if (strip.pointCount < 2) {
        frame.stripPoints.resize(strip.firstPoint);
        return;
    }
    frame.strips.push_back(strip);
}

} // namespace Engine
