#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A circle of `radius` centred `offset` from its object (scaled by the larger scale axis).
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vector2 offset = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    float _radius;
    Vector2 _offset;
};

} // namespace Engine
