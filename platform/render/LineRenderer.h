#pragma once

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace Engine {

// A ribbon through a list of points (the aim laser). Points are in world space,
// or in the object's space when UseWorldSpace is off. The list's capacity is
// fixed when the renderer is made; points past it are dropped.
class LineRenderer : public Renderer {
public:
    static constexpr int DEFAULT_CAPACITY = 16;

    explicit LineRenderer(int capacity = DEFAULT_CAPACITY);

    int Capacity() const { return static_cast<int>(_points.capacity()); }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // Grows with zero points or shrinks the list; clamped to the capacity.
    void SetPositionCount(int count);
    Vector2 GetPosition(int index) const { return _points[static_cast<size_t>(index)]; }
    void SetPosition(int index, Vector2 position);
    // Replaces the list with `count` points (at most the capacity).
    void SetPositions(const Vector2* positions, int count);

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    // A soft one-pixel edge (see StripItem::antialiased).
    void SetAntialiased(bool antialiased) { _antialiased = antialiased; }

    void Draw(RenderFrame& frame, const RenderPose& pose) override;
    bool HasItems() const override { return _points.size() >= 2; }

private:
    std::vector<Vector2> _points;
    Color _color;
    float _width = 0.05f;
    bool _antialiased = false;
    BlendMode _blend = BlendMode::Additive;
    bool _useWorldSpace = true;
};

} // namespace Engine
