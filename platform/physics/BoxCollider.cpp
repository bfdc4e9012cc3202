/*
 * Turns a size, an offset and an angle into the four-point polygon the base class builds its shape
 * from; the setters store their value and then ask for a rebuild.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/math/MathOps.h"

namespace Engine {

BoxCollider::BoxCollider(Vector2 size, Vector2 offset, float angle)
    : _size(size), _offset(offset), _angle(angle) {}

void BoxCollider::SetSize(Vector2 size) {
    _size = size;
    OutlineChanged();
}

void BoxCollider::SetOffset(Vector2 offset) {
    _offset = offset;
    OutlineChanged();
}

void BoxCollider::SetAngle(float degrees) {
    _angle = degrees;
    OutlineChanged();
}

void BoxCollider::DescribeShape(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Polygon;
    const Vector2 half = _size * 0.5f;
    const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Turned about the box's own centre before the shift, so the angle does not swing the offset
    // round the object.
    for (int i = 0; i < 4; ++i) shape.points[i] = _offset + Rotate(corners[i], _angle);
    shape.pointCount = 4;
}

} // namespace Engine
