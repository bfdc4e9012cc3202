/*
 * Gives the physics tests a world to build small scenes in and a listener that records what those
 * scenes report. The fixture's helpers create objects with colliders, Step runs whole frames, and
 * contacts arrive in a ContactLog, which stores them and then calls an optional handler. Objects
 * belong to the test world; the pointers handed out do not own them and go stale once the object
 * is destroyed.
 */
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace PhysicsTesting {

using namespace Engine;

// Records every contact its object hears, and can act on one (destroy, switch off).
class ContactLog : public Component {
public:
    struct Entry {
        bool trigger = false;
        Collider* other = nullptr;
        int otherLayer = -1;
        Collider* own = nullptr;
        Vector2 normal{};
    };

    void OnTriggerEnter(const Contact& contact) override { Record(true, contact); }
    void OnCollisionEnter(const Contact& contact) override { Record(false, contact); }

    int Count() const { return static_cast<int>(entries.size()); }
    // Compares addresses only, so it may be asked about a collider that has been destroyed since.
    int CountFrom(const Collider* other) const {
        int count = 0;
        for (const Entry& e : entries) count += e.other == other ? 1 : 0;
        return count;
    }

    std::vector<Entry> entries;
    std::function<void(ContactLog&, const Contact&)> onContact;

private:
    // The entry is stored first, so a contact is counted even if the handler destroys or disables
    // the listener. Nothing is touched after the handler returns.
    void Record(bool trigger, const Contact& contact) {
        entries.push_back({trigger, contact.other, contact.otherLayer, contact.ownCollider, contact.normal});
        if (onContact) onContact(*this, contact);
    }
};

// A world with the layer table reset after each case.
class PhysicsFixture : public ::testing::Test {
protected:
    // Runs while the fixture's world still exists. The table is static and would otherwise pass a
    // test's layers on to the next one.
    void TearDown() override { PhysicsLayers::Reset(); }

    PhysicsWorld& Physics() { return test.world.Physics(); }
    void Step(int frames = 1) { test.RunFrames(frames); }

    // An object on `layer` at `position`; with a body of `type` unless `withBody` is false.
    SceneObject* Make(const char* name, Vector2 position, int layer = 0, bool withBody = true,
                      PhysicsBody::Type type = PhysicsBody::Type::Dynamic) {
        SceneObject* object = test.Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        // Added last, when layer and position are already set, so the body starts out in the right
        // place.
        if (withBody) object->AddComponent<PhysicsBody>(type);
        return object;
    }

    // Without a body the ball stays where it is put and acts as a fixed obstacle or zone.
    SceneObject* Ball(const char* name, Vector2 position, float radius = 0.5f, int layer = 0,
                      bool withBody = true, bool trigger = false) {
        SceneObject* object = Make(name, position, layer, withBody);
        object->AddComponent<CircleCollider>(radius)->SetTrigger(trigger);
        return object;
    }

    SceneObject* Wall(const char* name, Vector2 position, Vector2 size, int layer = 0) {
        SceneObject* object = Make(name, position, layer, false);
        object->AddComponent<BoxCollider>(size);
        return object;
    }

    Testing::TestWorld test;
};

} // namespace PhysicsTesting
