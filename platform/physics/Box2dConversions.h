#pragma once

// Conversions between the engine's types and Box2D's, for the physics sources
// only: this header includes Box2D itself.

#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsInternal.h"

#include <box2d/box2d.h>

namespace Engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The collider a fixture was made for, or none; its user data points at it.
inline Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// The record the world keeps for a body; its user data points at it.
inline BodyRecord* RecordOf(b2Body* body) {
    return reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
}

} // namespace Engine
