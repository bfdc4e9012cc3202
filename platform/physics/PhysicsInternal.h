#pragma once

// Engine-internal records shared by the physics sources. Game code never
// includes this file; it names Box2D types only by forward declaration.

#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Transform.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2World;

namespace Engine {

class PhysicsWorld;
class Transform;

// What the world keeps per Box2D body: the transform it syncs with and the last
// two step poses for interpolation. Each Box2D body's user data points at one.
struct BodyRecord {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    PhysicsBody* component = nullptr; // none for a static body a collider owns
    // Links in the world's list of the bodies that take part in the step.
    BodyRecord* previousStepped = nullptr;
    BodyRecord* nextStepped = nullptr;
    bool stepped = false;
    // Stepped by the world itself rather than by the physics engine (see Coast).
    bool coasting = false;
    Vector2 previousPosition{};
    Vector2 currentPosition{};
    Vector2 renderPosition{};
    float previousAngle = 0.0f; // degrees
    float currentAngle = 0.0f;
    float renderAngle = 0.0f;

    // Forgets the motion history: the body stands at this pose.
    void Place(Vector2 position, float degrees) {
        previousPosition = currentPosition = renderPosition = position;
        previousAngle = currentAngle = renderAngle = degrees;
    }
};

// A kinematic body with none of its colliders switched on coasts: the physics
// engine could only move it by its speed, so the world does that itself, with
// the engine's own arithmetic and limits, and the engine steps and pairs it no
// more (a broken-off part drifting away is such a body). It goes back to the
// engine the moment a collider is switched on or its type changes.
//
// A body rests, out of the physics step and out of every per-body loop, while
// the step could not change it or anything else: it is not static, has no
// speed, no force waiting and no gravity pulling it, none of its colliders is
// switched on and its transform has not moved since the last step. A dormant
// pool member is such a body. It comes back the moment that changes: a speed,
// force or gravity is given, a collider is switched on, its transform moves.
struct PhysicsBody::Impl final : TransformMoveListener {
    PhysicsBody* owner = nullptr;
    PhysicsWorld* physics = nullptr;
    b2Body* body = nullptr;
    BodyRecord record;

    // Settings, kept so they can be given before the body exists.
    Type type = Type::Dynamic;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float mass = 1.0f;
    bool autoMass = false;
    bool fixedRotation = false;
    bool bullet = false;
    Vector2 velocity{};
    float angularVelocity = 0.0f; // degrees a second
    bool dying = false;
    bool saidNonFinite = false;
    bool switchedOn = false; // the component is enabled on an active object
    bool resting = false;
    bool forceWaiting = false; // a force for the coming step

    // Makes the Box2D body (disabled until the component is enabled) and takes
    // over the colliders below that were made before it.
    void EnsureBody();
    void DestroyBody(bool reattachColliders);
    // Spreads the set mass over the shapes (or lets the densities decide).
    void ApplyMass();
    // Puts the body where its transform was moved to, with no motion history.
    void PlaceAtMovedTransform();

    // Whether the step may leave the body out (`movedThisStep`: Sync just placed it).
    bool MayRest(bool movedThisStep) const;
    // Before each step: the step takes any waiting force, and a body that may rest rests.
    void StepBegins(bool movedThisStep);
    // Back into the step (a body at rest only).
    void Wake();
    void StopResting();
    bool MayCoast() const;
    // Back into the physics engine's step (a coasting body only).
    void StopCoasting();
    void TransformMoved() override { Wake(); }
};

struct Collider::Impl {
    Collider* owner = nullptr;
    PhysicsWorld* physics = nullptr;
    b2Fixture* fixture = nullptr;
    PhysicsBody* body = nullptr; // the body the fixture belongs to, or none
    b2Body* ownBody = nullptr;   // the static body made for a collider without a body above
    BodyRecord ownRecord;
    // Our own 32-layer filter (Box2D's filter bits are only 16 wide, so the
    // world's contact filter tests these). Both zero while switched off.
    uint32_t category = 0;
    uint32_t mask = 0;
    int filterLayer = -1; // layer the filter was made for; -1 while switched off
    uint32_t filterGeneration = 0;
    Vector2 circleCenter{}; // a circle's centre in its object's space, as the fixture was made
    bool created = false; // Awake has run: the collider wants a fixture

    // Makes the fixture on the nearest body (or an own static body).
    void Attach();
    // Removes the fixture (and the own static body).
    void Detach();
    void Reattach() {
        Detach();
        Attach();
    }
    // Sets the filter from the object's layer, or to touch nothing when switched off.
    void RefreshFilter();
    // A circle that follows its object: put where the object stands on its body now.
    void FollowObject();
};

b2World& Box2dWorldOf(PhysicsWorld& physics);
// Switches the Box2D body on and into the world's per-step loops, or out of both.
void SetStepped(PhysicsWorld& physics, BodyRecord& record, bool stepped);
// Takes a stepped body out of the physics engine's step, for the world to move by its speed, or back.
void SetCoasting(BodyRecord& record, bool coasting);

} // namespace Engine
