#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A rectangle of `size` centred `offset` from its object, turned `angle` degrees
// counter-clockwise about its centre.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vector2 size = {1.0f, 1.0f}, Vector2 offset = {}, float angle = 0.0f);

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    float Angle() const { return _angle; }
    void SetAngle(float degrees);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    Vector2 _size;
    Vector2 _offset;
    float _angle;
};

} // namespace Engine
