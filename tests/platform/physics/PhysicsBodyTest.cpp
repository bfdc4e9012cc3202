/*
 * Builds a world holding one object with a body and a circle collider, then runs one 0.02 second
 * frame without checking a result.
 */
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

TEST(PhysicsBody, Placeholder) {
    Engine::Runtime world;
    auto* o = world.CreateObject("a");
    o->AddComponent<Engine::PhysicsBody>();
    o->AddComponent<Engine::CircleCollider>(0.5f);
    world.Frame(0.02f);
}
