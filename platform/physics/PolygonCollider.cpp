/*
 * Copies the caller's points into a fixed array and hands them on when the shape is described.
 * Construction only stores, whereas SetPoints also reports the change through OutlineChanged.
 */
#include "platform/physics/PolygonCollider.h"

#include <algorithm>

namespace Engine {

PolygonCollider::PolygonCollider(std::initializer_list<Vector2> points)
    : PolygonCollider(std::span<const Vector2>(points.begin(), points.size())) {}

PolygonCollider::PolygonCollider(std::span<const Vector2> points) { Store(points); }

void PolygonCollider::SetPoints(std::span<const Vector2> points) {
    Store(points);
    OutlineChanged();
}

void PolygonCollider::Store(std::span<const Vector2> points) {
    _tooMany = points.size() > static_cast<size_t>(ColliderShape::MAX_POINTS);
    _count = static_cast<int>(std::min(points.size(), static_cast<size_t>(ColliderShape::MAX_POINTS)));
    std::copy_n(points.begin(), _count, _points);
}

void PolygonCollider::DescribeShape(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Polygon;
    // A count of 0 makes an oversized outline yield no shape, rather than a polygon cut to its
    // first points.
    shape.pointCount = _tooMany ? 0 : _count;
    std::copy_n(_points, _count, shape.points);
}

} // namespace Engine
