#include "replay/StateChecksum.h"

#include "core/IPoolable.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "screens/AbandonedObjectsHolder.h"

#include <bit>

namespace Quillfen::Replay {

namespace {

uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t Chain(uint64_t hash, uint64_t value) { return Mix(hash ^ (value + 0x9e3779b97f4a7c15ull)); }

uint64_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

uint64_t BodyHash(const Engine::SceneObject& object, const Engine::PhysicsBody& body) {
    const Engine::Vector2 position = body.Position();
    const Engine::Vector2 velocity = body.Velocity();
    uint64_t hash = Chain(0, static_cast<uint64_t>(object.Layer()));
    hash = Chain(hash, Bits(position.x) << 32 | Bits(position.y));
    hash = Chain(hash, Bits(velocity.x) << 32 | Bits(velocity.y));
    return Chain(hash, Bits(body.Rotation()) << 32 | Bits(body.AngularVelocity()));
}

struct Sum {
    const Engine::Scene* scenes[2] = {};
    uint64_t bodies = 0;
    uint64_t count = 0;
};

// A pooled member waiting for its next life keeps the pose of its last one,
// which the game no longer reads: only what is in play counts.
bool IsDormant(const Engine::SceneObject& object) {
    auto* member = object.GetComponent<ObjectPooling::IPoolable>();
    return member && member->IsAvailableForSpawn();
}

// Whether a body's object is in play: switched on, in one of the summed scenes,
// and neither it nor an object above it is a dormant pool member or the holder of
// the parts shot off (which drift there, touching nothing, until their owner's
// next life takes them back).
bool InPlay(const Engine::SceneObject& object, const Sum& sum) {
    if (!object.ActiveInHierarchy()) return false;
    const Engine::SceneObject* at = &object;
    for (;;) {
        if (!at->IsAlive() || IsDormant(*at) || at->GetComponent<AbandonedObjectsHolder>()) return false;
        const Engine::Transform* parent = at->GetTransform().Parent();
        if (!parent) break;
        at = &parent->Object();
    }
    const Engine::Scene* scene = at->OwningScene();
    return scene && (scene == sum.scenes[0] || scene == sum.scenes[1]);
}

// An object's first live body is the one that counts.
bool CountsFor(const Engine::PhysicsBody& body) {
    return body.IsAlive() && body.Object().GetComponent<Engine::PhysicsBody>() == &body;
}

void AddBody(const Engine::PhysicsBody& body, void* context) {
    Sum& sum = *static_cast<Sum*>(context);
    if (body.BodyType() == Engine::PhysicsBody::Type::Static || !CountsFor(body)) return;
    const Engine::SceneObject& object = body.Object();
    if (!InPlay(object, sum)) return;
    sum.bodies += BodyHash(object, body);
    ++sum.count;
}

} // namespace

uint64_t StateChecksum::Of(Engine::Runtime& world, int32_t score) {
    Sum sum;
    sum.scenes[0] = &world.ActiveScene();
    sum.scenes[1] = &world.PersistentScene();
    world.Physics().ForEachBody(AddBody, &sum);
    uint64_t hash = Chain(Chain(0, sum.bodies), sum.count);
    hash = Chain(hash, static_cast<uint32_t>(score));
    const Engine::Random::State random = Engine::Random::GetState();
    for (uint32_t word : random.words) hash = Chain(hash, word);
    return hash;
}

} // namespace Quillfen::Replay
