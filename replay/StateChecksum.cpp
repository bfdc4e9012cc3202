#include "replay/StateChecksum.h"

#include "core/IPoolable.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "screens/AbandonedObjectsHolder.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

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
    uint64_t bodies = 0;
    uint64_t count = 0;
};

// A pooled member waiting for its next life keeps the pose of its last one,
// which the game no longer reads: only what is in play counts.
bool IsDormant(const Engine::SceneObject& object) {
    auto* member = object.GetComponent<ObjectPooling::IPoolable>();
    return member && member->IsAvailableForSpawn();
}

void AddTree(const Engine::SceneObject& object, Sum& sum) {
    if (!object.IsAlive() || !object.ActiveInHierarchy() || IsDormant(object)) return;
    // Parts shot off drift there, touching nothing, until their owner's next life takes them back.
    if (object.GetComponent<AbandonedObjectsHolder>()) return;
    if (const auto* body = object.GetComponent<Engine::PhysicsBody>();
        body && body->BodyType() != Engine::PhysicsBody::Type::Static) {
        sum.bodies += BodyHash(object, *body);
        if (getenv("QF_NAMES")) {
            const Engine::Transform* p = object.GetTransform().Parent();
            fprintf(stderr, "B %s < %s L%d p=%a,%a v=%a,%a r=%a w=%a\n", object.Name().c_str(),
                    p ? p->Object().Name().c_str() : "-", object.Layer(), body->Position().x,
                    body->Position().y, body->Velocity().x, body->Velocity().y, body->Rotation(),
                    body->AngularVelocity());
        }
        ++sum.count;
    }
    for (const Engine::Transform* child : object.GetTransform().Children()) AddTree(child->Object(), sum);
}

} // namespace

uint64_t StateChecksum::Of(Engine::Runtime& world, int32_t score) {
    Sum sum;
    for (const Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
        for (const Engine::SceneObject* root : scene->roots) AddTree(*root, sum);
    uint64_t hash = Chain(Chain(0, sum.bodies), sum.count);
    hash = Chain(hash, static_cast<uint32_t>(score));
    const Engine::Random::State random = Engine::Random::GetState();
    for (uint32_t word : random.words) hash = Chain(hash, word);
    return hash;
}

} // namespace Quillfen::Replay
