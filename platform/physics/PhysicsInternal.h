#pragma once

// Engine-internal records shared by the physics sources. Game code never
// includes this file; it names Box2D types only by forward declaration.

#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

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
    Transform* transform = nullptr;
    PhysicsBody* component = nullptr; // none for a static body a collider owns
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

struct PhysicsBody::Impl {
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

    // Makes the Box2D body (disabled until the component is enabled) and takes
    // over the colliders below that were made before it.
    void EnsureBody();
    void DestroyBody(bool reattachColliders);
    // Spreads the set mass over the shapes (or lets the densities decide).
    void ApplyMass();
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
};

b2World& Box2dWorldOf(PhysicsWorld& physics);

} // namespace Engine
