#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

// A 2D rigid body on its scene object. Colliders on the object and on its
// children (down to the next body) become its shapes.
//
// The transform and the body stay in sync: a transform moved by code (or
// because its parent moved) places the body there before the next step, and
// after each step a moving body writes its pose back to the transform.
class PhysicsBody : public Component {
public:
    enum class Type {
        Dynamic,
        Kinematic,
        Static
    };

    explicit PhysicsBody(Type type = Type::Dynamic);
    ~PhysicsBody() override;

    Vector2 Position() const;
    void SetPosition(Vector2 position);
    // Degrees, counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    Type BodyType() const;
    void SetBodyType(Type type);
    bool IsKinematic() const;
    // On: kinematic. Off: dynamic (also for a body that was static).
    void SetKinematic(bool kinematic);
    float GravityScale() const;
    void SetGravityScale(float scale);
    // A dynamic body weighs 1 unless told otherwise, whatever its shapes; the
    // shapes' densities only say how the mass is spread (triggers weigh nothing).
    float Mass() const;
    // Sets the mass; the shapes' densities are rescaled to match.
    void SetMass(float mass);
    // With automatic mass the body weighs what its shapes' densities and areas give.
    bool UseAutoMass() const;
    void SetUseAutoMass(bool automatic);
    float LinearDamping() const;
    void SetLinearDamping(float damping);
    bool FixedRotation() const;
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies (always on against static ones).
    bool IsBullet() const;
    void SetBullet(bool bullet);
    bool IsAwake() const;
    // Out of the physics step while it has nothing to do: no speed, no force,
    // no gravity, no collider switched on, not moved (it comes back by itself).
    bool IsResting() const;
    // Kinematic with no collider switched on: moved by its speed outside the
    // physics engine's step, just as the step would move it.
    bool IsCoasting() const;

    // Instantaneous velocity change of impulse / mass.
    void AddImpulse(Vector2 impulse);
    void AddForce(Vector2 force);

    // The pose to draw: interpolated between the last two steps for moving bodies.
    Vector2 RenderPosition() const;
    float RenderRotation() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl& Internal() { return *_impl; }

private:
    Vector2 PendingPosition() const;
    float PendingAngle() const;
    // Puts the body and its transform at once at this pose, with no motion history.
    void Place(Vector2 position, float degrees);
    // True, and said once per body, when a value given is not finite.
    bool RefusesNonFinite(bool isFinite, const char* what);

    Impl* _impl;
};

} // namespace Engine
