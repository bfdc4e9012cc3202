#pragma once

// Small grunt trees for the enemy tests: a pursuer on a body, a grunt shell
// over a stand-in body that records what the shell asks of it, and spikes on
// an owner as the grunt templates make them.

#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BaseSawGruntSpike.h"
#include "enemies/BaseTransformBoundSawGrunt.h"
#include "enemies/ISawGruntShellBody.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/TestWorld.h"

namespace Testing::Enemies {

using Testing::STEP;

// Stands in for the grunt body: its state is set by the test, its calls counted.
class ShellBodyProbe : public Engine::Component, public Quillfen::ISawGruntShellBody {
public:
    bool IsAlive() const override { return alive; }
    bool IsDying() const override { return dying; }
    void OnInstantiated() override {
        ++instantiatedCalls;
        alive = false;
        dying = false;
    }
    void ApplyInfoParameters(const Quillfen::BaseSawGruntInfo& info) override {
        applied = &info;
        appliedScore = info.Score;
        resetCallsWhenApplied = resetCalls;
    }
    void Reset() override {
        ++resetCalls;
        alive = true;
        dying = false;
    }
    void ClearTrails() override { ++clearCalls; }
    void SetTrailLayerOrder(int order) override { trailOrder = order; }

    bool alive = false;
    bool dying = false;
    int instantiatedCalls = 0;
    int resetCalls = 0;
    int resetCallsWhenApplied = -1;
    int clearCalls = 0;
    int trailOrder = -1;
    const Quillfen::BaseSawGruntInfo* applied = nullptr;
    float appliedScore = -1.0f;
};

struct MoverTuning {
    float speed = 4.0f;
    float smoothing = 0.0f; // the velocity is the direction at once, so each step shows the heading
};

inline void AddMover(Engine::SceneObject& root, MoverTuning tuning) {
    // No collider: grunts that meet on their target would push each other about.
    root.AddComponent<Engine::PhysicsBody>();
    root.AddComponent<General::Movement::TopDownMovement>(General::Movement::TopDownMovementSettings{
        .movementSpeed = tuning.speed, .movementSmoothing = tuning.smoothing});
    root.AddComponent<General::Movement::TopDownRotation>();
}

// A transform-bound grunt as a pool template makes it: the shell on the root,
// the body on a child, the spinning saw sprite on another.
inline Engine::ObjectTemplate GruntTemplate(MoverTuning tuning = {}) {
    return {"Grunt", [tuning](Engine::SceneObject& root) {
                AddMover(root, tuning);
                root.AddComponent<Quillfen::BaseTransformBoundSawGrunt>();
                root.World().CreateObject("Body", &root.GetTransform())->AddComponent<ShellBodyProbe>();
                Engine::SceneObject* saw = root.World().CreateObject("Saw", &root.GetTransform());
                saw->AddComponent<Engine::SpriteRenderer>();
                saw->AddComponent<General::Animation::WoodSawAnimation>();
            }};
}

// A spike as the grunt templates place one: a kinematic body with a trigger,
// a fading sprite and two trails, pointing along its local +y.
// With a hitbox, the spike touches through it instead of a collider of its own.
template <typename Spike>
Spike* MakeSpike(Engine::Runtime& world, Engine::Transform* owner, Engine::Collider* hitbox = nullptr) {
    Engine::SceneObject* object = world.CreateObject("Spike", owner);
    object->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic);
    if (!hitbox) object->AddComponent<Engine::CircleCollider>(0.2f)->SetTrigger(true);
    object->AddComponent<General::Movement::TopDownMovement>();
    object->AddComponent<Engine::SpriteRenderer>();
    object->AddComponent<General::Animation::SpriteFade>();
    object->AddComponent<Quillfen::BaseSawGruntRenderer>();
    Engine::TrailRenderer* main =
        world.CreateObject("MainTrail", &object->GetTransform())->AddComponent<Engine::TrailRenderer>();
    Engine::TrailRenderer* highlight =
        world.CreateObject("Highlight", &object->GetTransform())->AddComponent<Engine::TrailRenderer>();
    main->SetMinVertexDistance(0.01f);
    highlight->SetMinVertexDistance(0.01f);
    return object->AddComponent<Spike>(
        Quillfen::BaseSawGruntSpikeSettings{.mainTrail = main, .highlight = highlight, .hitbox = hitbox});
}

} // namespace Testing::Enemies
