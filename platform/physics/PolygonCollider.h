#pragma once

#include "platform/physics/Collider.h"

#include <initializer_list>
#include <span>

namespace Engine {

// A convex polygon of up to eight points in its object's local space (the convex
// hull of the points is used). Fewer than three points, more than eight, or a
// polygon with no area is logged and gives no shape.
class PolygonCollider : public Collider {
public:
    PolygonCollider(std::initializer_list<Vector2> points);
    explicit PolygonCollider(std::span<const Vector2> points);

    int PointCount() const { return _count; }
    Vector2 Point(int index) const { return _points[index]; }
    void SetPoints(std::span<const Vector2> points);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    void Store(std::span<const Vector2> points);

    Vector2 _points[ColliderShape::MAX_POINTS]{};
    int _count = 0;
    bool _tooMany = false;
};

} // namespace Engine
