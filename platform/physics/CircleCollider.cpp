/*
 * Supplies a circle outline to the base class, in local space and without scale, and asks for a
 * rebuild when the radius or offset changes.
 */
#include "platform/physics/CircleCollider.h"

namespace Engine {

CircleCollider::CircleCollider(float radius, Vector2 offset) : _radius(radius), _offset(offset) {}

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    OutlineChanged();
}

void CircleCollider::SetOffset(Vector2 offset) {
    _offset = offset;
    OutlineChanged();
}

void CircleCollider::DescribeShape(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = _offset;
    shape.radius = _radius;
}

} // namespace Engine
