#pragma once

#include "platform/math/Gradient.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace Engine {

// A ribbon left behind a moving object. A point is recorded each late update
// once the object has moved `minVertexDistance` from the newest one, and lives
// `time` seconds of scaled time (so a trail in slow motion lingers). Colour and
// width follow a point's age over `time`: the newest end of the trail takes the
// gradient's t = 0 and StartWidth, a point about to vanish t = 1 and EndWidth.
// Points live in a ring made at creation; when it is full the oldest goes.
class TrailRenderer : public Renderer {
public:
    static constexpr int DEFAULT_CAPACITY = 128;

    explicit TrailRenderer(int capacity = DEFAULT_CAPACITY);

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds > 0.0f ? seconds : 0.0f; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance > 0.0f ? distance : 0.0f; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting);
    const Gradient& ColorGradient() const { return _gradient; }
    void SetColorGradient(const Gradient& gradient) { _gradient = gradient; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    // Erases every point (a pooled bullet calls it when it is re-spawned).
    void Clear();

    // The recorded points, newest first (index 0) to oldest.
    int PointCount() const { return _count; }
    int Capacity() const { return static_cast<int>(_points.size()); }
    Vector2 PointPosition(int index) const { return At(index).position; }
    float PointAge(int index) const { return AgeOf(At(index)); }
    // The colour and half width a point is drawn with.
    Color PointColor(int index) const;
    float PointHalfWidth(int index) const;

    void LateUpdate() override;
    void OnEnable() override;
    void Draw(RenderFrame& frame, const RenderPose& pose) override;
    bool HasItems() const override { return _count > 0; }

private:
    struct Point {
        Vector2 position;
        double born = 0.0; // on the trail's own clock
    };
    const Point& At(int index) const;
    float AgeOf(const Point& point) const { return static_cast<float>(_clock - point.born); }
    float AgeFraction(float age) const;
    float HalfWidthAt(float ageFraction) const;
    // Not emitting, with no point left, a trail has nothing to update.
    void FollowEmitting() { SetIdle(!_emitting && _count == 0); }

    std::vector<Point> _points;
    int _newest = 0; // ring index of the newest point
    int _count = 0;
    // Scaled seconds of the trail's late updates: a point's age is how far it
    // has run since the point was recorded, so nothing is aged point by point.
    double _clock = 0.0;
    Vector2 _lastPosition;
    bool _hasLast = false;
    Gradient _gradient;
    float _time = 5.0f;
    float _startWidth = 0.1f;
    float _endWidth = 0.0f;
    float _minVertexDistance = 0.1f;
    BlendMode _blend = BlendMode::Alpha;
    bool _emitting = true;
};

} // namespace Engine
