/*
 * Builds the shield from the outside in: AddTo creates the ring object, sets the spikes evenly
 * round it, and adds the manager to the ring once the spikes and the three bursts exist. Each
 * spike is a full object with its own body, trigger, fade and two trails, so that it can leave the
 * ring by itself. The bursts hang on the craft and not on the ring, so the spin doesn't turn them.
 * Sprites are found by name in the shared atlas, which has to hold them before AddTo runs.
 */
#include "content/player/SpikeShield.h"

#include "content/GameLayers.h"
#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/CharacterSpike.h"
#include "enemies/CharacterSpikeManager.h"
#include "movement/TopDownMovement.h"
#include "platform/math/CoreMath.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "procedural/sprites/GameSprites.h"

#include <cmath>

namespace Quillfen::Content {

namespace {

// These fit between the craft's own orders: the trails at 39 lie under its glow at 40, and the
// spikes at 47 lie over the guns at 45 but under the body at 50.
constexpr int SHIELD_SPIKE_ORDER = 47;
constexpr int SHIELD_TRAIL_ORDER = 39;
constexpr int SHIELD_BURST_ORDER = 70;
// A broken spike leaves at a few units a second (its push is the craft's
// tuning's factor, 20).
constexpr float SHIELD_SPIKE_MASS = 4.0f;
constexpr float SPIKE_SCALE = 1.4f;
const Engine::Color SHIELD_COLOR{0.75f, 1.7f, 2.1f, 1.0f};

// Each trail gets a child object of its own, which lets the highlight be moved away from the
// spike's root.
Engine::TrailRenderer* AddTrail(Engine::SceneObject& spike, const char* name, float width) {
    auto* trail =
        spike.World().CreateObject(name, &spike.GetTransform())->AddComponent<Engine::TrailRenderer>(96);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    trail->SetMinVertexDistance(0.05f);
    trail->SetBlend(Engine::BlendMode::Additive);
    trail->SetSortOrder(SHIELD_TRAIL_ORDER);
    // Starts silent, so placing the spikes while the craft is built draws no streaks.
    trail->SetEmitting(false);
    return trail;
}

Engine::Sprite SpriteOf(SpriteId id) { return Engine::SpriteAtlas::Instance().Find(GameSprites::Name(id)); }

// Places one spike on the ring, with the angle in degrees counted anticlockwise from the craft's
// nose.
void AddSpike(Engine::SceneObject& ring, Engine::Sprite look, float angle) {
    Engine::SceneObject* spike = ring.World().CreateObject("ShieldSpike", &ring.GetTransform());
    spike->SetLayer(GameLayers::PLAYER_SPIKE);
    const float radians = angle * 3.14159265f / 180.0f;
    // Angle 0 gives (0, 0.72), straight ahead, and 90 gives (-0.72, 0), to the left. The same
    // angle then turns the spike, so its own +y points away from the centre wherever it sits.
    spike->GetTransform().SetLocalPosition({-Engine::CoreMath::Sin(radians) * SpikeShield::RING_RADIUS,
                                            Engine::CoreMath::Cos(radians) * SpikeShield::RING_RADIUS});
    spike->GetTransform().SetLocalAngle(angle);
    spike->GetTransform().SetLocalScale({SPIKE_SCALE, SPIKE_SCALE});
    // A kinematic body isn't moved by forces, so the mass means nothing while the spike rides the
    // ring; it matters for the push when the spike breaks off.
    spike->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic)
        ->SetMass(SHIELD_SPIKE_MASS);
    // A trigger reports what it touches without shoving it, and the offset along +y moves it
    // outwards from the spike's root.
    spike->AddComponent<Engine::CircleCollider>(0.1f, Engine::Vector2{0.0f, 0.12f})->SetTrigger(true);
    spike->AddComponent<General::Movement::TopDownMovement>();
    auto* sprite = spike->AddComponent<Engine::SpriteRenderer>(look, SHIELD_COLOR);
    sprite->SetBlend(Engine::BlendMode::Additive);
    sprite->SetSortOrder(SHIELD_SPIKE_ORDER);
    spike->AddComponent<General::Animation::SpriteFade>();
    spike->AddComponent<Quillfen::BaseSawGruntRenderer>();
    Engine::TrailRenderer* main = AddTrail(*spike, "MainTrail", 0.07f);
    Engine::TrailRenderer* highlight = AddTrail(*spike, "HighlightTrail", 0.03f);
    // The spike's scale applies to this offset: 0.24 * 1.4 = 0.336, so with the ring at scale 1
    // the highlight runs about 1.06 from the craft's centre, still inside the threat arrows at
    // 1.3.
    highlight->GetTransform().SetLocalPosition({0.0f, 0.24f});
    spike->AddComponent<Quillfen::CharacterSpike>(
        Quillfen::BaseSawGruntSpikeSettings{.mainTrail = main, .highlight = highlight});
}

// The speed given is the fastest a spark starts with and the slowest is 0.4 of it, so a burst of
// speed 5 throws its sparks at 2 to 5.
Engine::ParticleSettings Burst(int count, float speed) {
    Engine::ParticleSettings burst;
    burst.playOnAwake = false;
    burst.duration = 0.1f;
    burst.maxParticles = count;
    burst.AddBurst(0.0f, count);
    burst.shape = Engine::ParticleShape::Circle;
    burst.shapeRadius = SpikeShield::RING_RADIUS;
    burst.startColor = SHIELD_COLOR;
    burst.startSize = {0.06f, 0.14f};
    burst.startSpeed = {speed * 0.4f, speed};
    burst.startLifetime = {0.3f, 0.6f};
    burst.sizeEnd = 0.2f;
    burst.drag = 2.5f;
    burst.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    burst.trails = true;
    burst.trailWidth = 0.04f;
    burst.trailColor = Engine::Gradient::Between({1, 1, 1, 0.8f}, {1, 1, 1, 0});
    burst.sprite = SpriteOf(SpriteId::Dot);
    return burst;
}

Engine::ParticleEffect* AddBurst(Engine::SceneObject& craft, const char* name,
                                 const Engine::ParticleSettings& settings) {
    auto* effect = craft.World()
                       .CreateObject(name, &craft.GetTransform())
                       ->AddComponent<Engine::ParticleEffect>(settings);
    effect->SetSortOrder(SHIELD_BURST_ORDER);
    return effect;
}

} // namespace

Quillfen::ICharacterSpikeManager* SpikeShield::AddTo(Engine::SceneObject& craft) {
    Engine::SceneObject* ring = craft.World().CreateObject("SpikeShield", &craft.GetTransform());
    ring->AddComponent<General::Animation::WoodSawAnimation>();
    const Engine::Sprite spike = SpriteOf(SpriteId::Spike);
    // Eight spikes stand 45 degrees apart, from 0 to 315. Stopping short of 360 matters, as that
    // would put a second spike on top of the first.
    for (int i = 0; i < SPIKE_COUNT; ++i)
        AddSpike(*ring, spike, 360.0f * static_cast<float>(i) / static_cast<float>(SPIKE_COUNT));
    // The three bursts are created while these settings are filled in, so the manager has them
    // from its construction on.
    return ring->AddComponent<Quillfen::CharacterSpikeManager>(Quillfen::CharacterSpikeManagerSettings{
        .shieldActiveFX = AddBurst(craft, "ShieldUp", Burst(40, 8.0f)),
        .shieldHitFX = AddBurst(craft, "ShieldHit", Burst(16, 5.0f)),
        .shieldDestroyedFX = AddBurst(craft, "ShieldDown", Burst(48, 11.0f)),
    });
}

} // namespace Quillfen::Content
