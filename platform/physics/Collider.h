#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsBody;

// The outline of a collider in its own object's local space (before the
// object's scale and its pose relative to the body are applied).
struct ColliderShape {
    static constexpr int MAX_POINTS = 8;
    enum class Kind {
        Circle,
        Polygon
    };

    Kind kind = Kind::Circle;
    Vector2 center{};
    float radius = 0.0f;
    Vector2 points[MAX_POINTS]{};
    int pointCount = 0;
};

// A shape that touches other shapes. It becomes part of the nearest physics body
// on its object or its parents, placed at its object's pose relative to that
// body; without a body above it, it is a static shape of its own that follows its
// object when code moves it. A trigger collider reports contacts but does not push.
//
// Switching the collider off (disabling it or deactivating its object) makes it
// stop touching and hides it from queries at once; switching it on again brings
// it back. Settings work before and after the collider is created.
//
// The pose relative to the body (and the object's scale) is taken when the
// collider is created or its outline changes; moving or scaling a child collider
// relative to its body afterwards, or moving it under another body, does not
// change its shape. Changing the outline restarts the collider's contacts.
// A circle set to follow its object is the exception: before every step it is
// put where its object now stands on the body (its size and the body's weight
// stay as they were made), so a part turning on a child (a spike on a spinning
// saw) touches where it is drawn while being one of the body's own shapes.
// Switched off, such a circle leaves the body altogether (a spike shot off
// costs its grunt's body nothing) and joins it again when switched on.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    float Density() const { return _density; }
    void SetDensity(float density);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // Bounciness: 0 stops dead, 1 keeps all speed.
    float Restitution() const { return _restitution; }
    void SetRestitution(float restitution);

    // A circle on a body above its object moves with the object before each step (see above).
    bool FollowsObject() const { return _followsObject; }
    void SetFollowsObject(bool follows) { _followsObject = follows; }

    // The body this collider is part of; none for a collider with its own static shape.
    PhysicsBody* AttachedBody() const;
    // Whether the collider is part of the physics world now (created, on, and its body on).
    bool IsTouchable() const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl& Internal() { return *_impl; }
    const Impl& Internal() const { return *_impl; }

protected:
    Collider();
    // The outline, in the object's local space.
    virtual void DescribeShape(ColliderShape& shape) const = 0;
    // Rebuilds the shape after an outline setting changed.
    void OutlineChanged();

private:
    Impl* _impl;
    float _density = 1.0f;
    float _friction = 0.4f;
    float _restitution = 0.0f;
    bool _isTrigger = false;
    bool _followsObject = false;
};

} // namespace Engine
