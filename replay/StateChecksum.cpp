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
#include <typeinfo>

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

// What one object says of itself, for the few objects asked last: most bodies
// belong to pooled grunts, whose bodies come one after another under one root.
struct Verdict {
    const Engine::SceneObject* object = nullptr;
    bool inPlay = false;
};

struct Sum {
    static constexpr int REMEMBERED = 4;
    const Engine::Scene* scenes[2] = {};
    Verdict remembered[REMEMBERED];
    int nextRemembered = 0;
    uint64_t bodies = 0;
    uint64_t count = 0;
};

// What components of a type are, for the types met so far: asking each
// component by a cast is the dearest part of the sum.
struct KnownType {
    const std::type_info* type = nullptr;
    bool poolable = false;
    bool holder = false;
};
constexpr int KNOWN_TYPES = 128;
KnownType knownTypes[KNOWN_TYPES];
int knownTypeCount = 0;

KnownType TypeOf(Engine::Component& component) {
    const std::type_info& type = typeid(component);
    for (int i = 0; i < knownTypeCount; ++i)
        if (knownTypes[i].type == &type) return knownTypes[i];
    const KnownType known{&type, dynamic_cast<ObjectPooling::IPoolable*>(&component) != nullptr,
                          dynamic_cast<AbandonedObjectsHolder*>(&component) != nullptr};
    if (knownTypeCount < KNOWN_TYPES) knownTypes[knownTypeCount++] = known;
    return known;
}

// A pooled member waiting for its next life keeps the pose of its last one,
// which the game no longer reads; the holder keeps the parts shot off. Either
// leaves what it carries out of the sum.
bool IsDormantOrHolder(const Engine::SceneObject& object) {
    bool memberSeen = false;
    bool dormant = false;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        const KnownType known = TypeOf(*component);
        if (known.holder) return true;
        if (known.poolable && !memberSeen) {
            memberSeen = true; // the first member on the object speaks for it
            dormant = dynamic_cast<ObjectPooling::IPoolable*>(component.get())->IsAvailableForSpawn();
        }
    }
    return dormant;
}

// Neither gone, nor a dormant pool member, nor the holder of the parts shot off
// (which drift there, touching nothing, until their owner's next life takes
// them back); a root must be one of the summed scenes'.
bool SaysInPlay(const Engine::SceneObject& object, bool isRoot, Sum& sum) {
    for (const Verdict& verdict : sum.remembered)
        if (verdict.object == &object) return verdict.inPlay;
    bool inPlay = object.IsAlive() && !IsDormantOrHolder(object);
    if (inPlay && isRoot) {
        const Engine::Scene* scene = object.OwningScene();
        inPlay = scene && (scene == sum.scenes[0] || scene == sum.scenes[1]);
    }
    sum.remembered[sum.nextRemembered] = {&object, inPlay};
    sum.nextRemembered = (sum.nextRemembered + 1) % Sum::REMEMBERED;
    return inPlay;
}

// In play when it and every object above it say so; asked from the root down,
// so a dormant grunt's root answers for all of its bodies.
bool InPlay(const Engine::SceneObject& object, Sum& sum) {
    constexpr int MAX_DEPTH = 32;
    const Engine::SceneObject* chain[MAX_DEPTH];
    int depth = 0;
    for (const Engine::SceneObject* at = &object; at;) {
        const Engine::Transform* parent = at->GetTransform().Parent();
        if (depth < MAX_DEPTH)
            chain[depth++] = at;
        else if (!SaysInPlay(*at, !parent, sum)) // deeper than any game object: asked on the way up
            return false;
        at = parent ? &parent->Object() : nullptr;
    }
    for (int i = depth - 1; i >= 0; --i)
        if (!SaysInPlay(*chain[i], !chain[i]->GetTransform().Parent(), sum)) return false;
    return true;
}

// An object's first live body is the one that counts.
bool CountsFor(const Engine::PhysicsBody& body) {
    return body.IsAlive() && body.Object().GetComponent<Engine::PhysicsBody>() == &body;
}

void AddBody(const Engine::PhysicsBody& body, void* context) {
    Sum& sum = *static_cast<Sum*>(context);
    const Engine::SceneObject& object = body.Object();
    if (body.BodyType() == Engine::PhysicsBody::Type::Static || !object.ActiveInHierarchy()) return;
    if (!InPlay(object, sum) || !CountsFor(body)) return;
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
