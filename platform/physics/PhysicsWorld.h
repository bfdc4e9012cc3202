#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"

#include <memory>
#include <optional>

namespace Engine {

class Runtime;
class Collider;
class PhysicsBody;

// What a ray cast found: the first collider along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;
    // How far along the cast distance the hit lies, in [0, 1].
    float fraction = 0.0f;
};

// The 2D physics of one world (Box2D underneath; no Box2D type leaks out).
//
// World units: Box2D moves a body at most 2 units in one step. With the default
// fixed step of 0.02 s that is 100 units a second, so the game's arena is sized
// in units where the fastest bullet stays well under that (a few tens of units a
// second); faster objects would be slowed by the solver.
//
// Top-down play: gravity is zero unless set.
//
// Contacts need at least one dynamic body: two kinematic bodies, or a kinematic
// and a static one, pass through each other without a contact (triggers included).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: bodies moved by code are placed first, then the solver
    // runs, then moving bodies write their poses back.
    void Step(float deltaTime);
    // Sends the contacts collected by the last step to both parties.
    void DispatchContacts();
    // Rendered poses of moving bodies, `alpha` of the way from the previous step to the last.
    void Interpolate(float alpha);

    // Places every body whose transform was moved by code since the last step.
    // Steps do this themselves; a query right after moving objects may call it first.
    void SyncTransforms();

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Sleeping is off by default: a resting body must still notice a trigger or a
    // static shape that appears on it (Box2D only updates contacts of awake bodies).
    bool AllowSleeping() const;
    void SetAllowSleeping(bool allow);

    // Whether queries find trigger colliders (they do by default).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Colliders on a layer in `mask` whose shape overlaps the circle, written to
    // `results` (up to `capacity` of them). Returns how many were written.
    // Switched-off colliders are never found.
    int OverlapCircle(Vector2 center, float radius, LayerMask mask, Collider** results, int capacity) const;
    // A collider on a layer in `mask` whose shape contains the point, or none.
    Collider* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything()) const;
    // The first collider on a layer in `mask` along the ray, within `distance`.
    // A ray that starts inside a shape does not hit that shape.
    std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      LayerMask mask = LayerMask::Everything()) const;

    // Box2D bodies in the world (moving, static, and the static ones colliders own).
    int BodyCount() const;
    // Those of them the step takes in: switched on and not at rest.
    int SteppedBodyCount() const;
    // Calls `visit` with every body component that has a Box2D body, resting
    // and switched-off ones too, in no particular order.
    void ForEachBody(void (*visit)(const PhysicsBody& body, void* context), void* context) const;
    // Contacts waiting for dispatch (collected by the last step).
    int PendingContactCount() const;

    struct Impl;
    Impl& Internal() { return *_impl; }

private:
    Runtime& _world;
    std::unique_ptr<Impl> _impl;
    bool _queriesHitTriggers = true;
};

} // namespace Engine
