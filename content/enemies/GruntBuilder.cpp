/*
 * Assembles the object tree that the saw grunts share: physics and movement sit on the root, while
 * a child of it carries the saw picture, the solid collider and the spikes, and spins them
 * together. Build makes the shell first, then that child, then the spikes beneath it, and hands
 * back pointers for the colour's own body component to take as its settings. Sprites start with
 * zero alpha and trails start switched off, so both wait for other components to bring them to
 * life.
 */
#include "content/enemies/GruntBuilder.h"

#include "content/GameLayers.h"
#include "content/enemies/GruntEffects.h"
#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BaseSawGruntSpike.h"
#include "enemies/BaseSawGruntSpikeHitbox.h"
#include "enemies/BaseTransformBoundSawGrunt.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/math/CoreMath.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Quillfen::Content {

namespace {

// A bullet's push of 2 moves a grunt of this mass by about 1.7 units a second,
// which its movement then eases off: a hit is felt without throwing the grunt away.
constexpr float GRUNT_MASS = 1.2f;
// A spike shot off drifts away at a few units a second (its push is the bullet's
// stopping power times the record's factor, about 12).
constexpr float SPIKE_MASS = 3.5f;
// With its centre 0.12 out from the spike's root, this circle spans 0.44 to 0.64 from the hub
// (0.42 + 0.12, give or take 0.1). It so begins just inside the body's solid circle of 0.45 and
// ends just short of the point at 0.42 + 0.24 = 0.66.
constexpr float SPIKE_COLLIDER_RADIUS = 0.1f;
constexpr float SPIKE_TIP = 0.24f;

// The zero alpha keeps the picture unseen until its colour is set. The grunt renderer is returned
// so that Build can put it in the body's settings; a spike has no use for the result and drops it.
Quillfen::BaseSawGruntRenderer* AddSprite(Engine::SceneObject& object, Engine::Sprite sprite, int order,
                                          Engine::BlendMode blend = Engine::BlendMode::Alpha) {
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>(sprite, Engine::Color{1, 1, 1, 0});
    renderer->SetSortOrder(order);
    renderer->SetBlend(blend);
    object.AddComponent<General::Animation::SpriteFade>();
    return object.AddComponent<Quillfen::BaseSawGruntRenderer>();
}

void AddShell(Engine::SceneObject& root) {
    root.SetLayer(GameLayers::GRUNT);
    auto* physics = root.AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Dynamic);
    // Contacts can push the grunt but not turn it, which leaves its facing to the rotation
    // component.
    physics->SetFixedRotation(true);
    physics->SetMass(GRUNT_MASS);
    // The record sets the speed and smoothing of every spawn.
    root.AddComponent<General::Movement::TopDownMovement>();
    root.AddComponent<General::Movement::TopDownRotation>();
    root.AddComponent<Quillfen::BaseTransformBoundSawGrunt>();
}

// Gives the trail a child object of its own, so that one parent can carry several at different
// offsets, as a spike does. The streak narrows to nothing at its tail; its colour, duration and
// sort order are not set here.
Engine::TrailRenderer* AddTrail(Engine::SceneObject& parent, const char* name, int capacity, float width,
                                float minVertexDistance) {
    auto* trail = parent.World()
                      .CreateObject(name, &parent.GetTransform())
                      ->AddComponent<Engine::TrailRenderer>(capacity);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    trail->SetMinVertexDistance(minVertexDistance);
    trail->SetBlend(Engine::BlendMode::Additive);
    trail->SetEmitting(false);
    return trail;
}

// A spike at `angle` degrees round the rim, its +y pointing away from the hub.
void AddSpike(Engine::SceneObject& body, const GameSprites& sprites, const GruntKind& kind, float angle) {
    Engine::Runtime& world = body.World();
    Engine::SceneObject* spike = world.CreateObject("Spike", &body.GetTransform());
    spike->SetLayer(GameLayers::GRUNT_SPIKE);
    const float radians = angle * 3.14159265f / 180.0f;
    // Turning +y by the angle gives (-sin, cos): at 0 degrees the spike sits at (0, 0.42), at 90
    // at (-0.42, 0), so angles run anticlockwise. The same angle on the transform makes the
    // spike's own +y point outwards.
    spike->GetTransform().SetLocalPosition(
        {-Engine::CoreMath::Sin(radians) * GruntBuilder::SPIKE_ROOT_RADIUS,
         Engine::CoreMath::Cos(radians) * GruntBuilder::SPIKE_ROOT_RADIUS});
    spike->GetTransform().SetLocalAngle(angle);
    // Attached, the spike touches as a shape of the grunt's own body that turns
    // with the saw; its own body only carries it once it is shot off.
    Engine::SceneObject* hitbox = world.CreateObject("SpikeHitbox", &body.GetTransform());
    hitbox->SetLayer(GameLayers::GRUNT_SPIKE);
    // The hitbox is the spike's sibling, not its child, so it does not leave the saw with the
    // spike; its place and angle therefore have to be copied to match.
    hitbox->GetTransform().SetLocalPosition(spike->GetTransform().LocalPosition());
    hitbox->GetTransform().SetLocalAngle(angle);
    auto* collider = hitbox->AddComponent<Engine::CircleCollider>(SPIKE_COLLIDER_RADIUS, Engine::Vector2{0.0f, 0.12f});
    // A trigger reports touches without pushing, so the spikes add nothing to the solid shape of
    // the grunt.
    collider->SetTrigger(true);
    collider->SetFollowsObject(true);
    auto* hit = hitbox->AddComponent<Quillfen::BaseSawGruntSpikeHitbox>();
    spike->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic)->SetMass(SPIKE_MASS);
    spike->AddComponent<General::Movement::TopDownMovement>();
    AddSprite(*spike, sprites.Get(SpriteId::Spike), GruntBuilder::SPIKE_ORDER);
    Engine::TrailRenderer* main = AddTrail(*spike, "MainTrail", 128, 0.08f, 0.05f);
    Engine::TrailRenderer* highlight = AddTrail(*spike, "HighlightTrail", 96, 0.035f, 0.05f);
    highlight->GetTransform().SetLocalPosition({0.0f, SPIKE_TIP});
    Engine::SceneObject* sparks = world.CreateObject("Sparks", &spike->GetTransform());
    sparks->GetTransform().SetLocalPosition({0.0f, SPIKE_TIP});
    sparks->AddComponent<Engine::ParticleEffect>(GruntEffects::SpikeSparks(sprites, kind.bodyColor))
        ->SetSortOrder(GruntEffects::EFFECT_ORDER);
    // The links run both ways: the spike takes the collider in its settings, and the hitbox is
    // told its spike afterwards, which is why the hitbox has to be made first.
    hit->SetSpike(spike->AddComponent<Quillfen::BaseSawGruntSpike>(Quillfen::BaseSawGruntSpikeSettings{
        .mainTrail = main, .highlight = highlight, .hitbox = collider}));
}

} // namespace

GruntBuilder::Parts GruntBuilder::Build(Engine::SceneObject& root, const GruntKind& kind,
                                        const GameSprites& sprites) {
    AddShell(root);
    Engine::Runtime& world = root.World();
    Parts parts;
    parts.body = world.CreateObject("Body", &root.GetTransform());
    Engine::SceneObject& body = *parts.body;
    body.SetLayer(GameLayers::GRUNT);
    parts.bodySettings.mainRenderer = AddSprite(body, sprites.Get(kind.saw), BODY_ORDER);
    body.AddComponent<General::Animation::WoodSawAnimation>();
    // Centred on the hub, this circle is not moved by the saw's spin, so it need not follow its
    // object as the spikes' hitboxes do.
    body.AddComponent<Engine::CircleCollider>(BODY_RADIUS);
    Engine::SceneObject* highlight = world.CreateObject("Highlight", &body.GetTransform());
    parts.bodySettings.highlightRenderer = AddSprite(*highlight, sprites.Get(SpriteId::SawHighlight),
                                                     HIGHLIGHT_ORDER, Engine::BlendMode::Additive);
    parts.bodySettings.mainTrail = AddTrail(body, "Trail", 64, 0.3f, 0.08f);
    // Four spikes land at 0, 90, 180 and 270 degrees. A kind with none skips the loop, so the
    // division never meets a zero.
    for (int i = 0; i < kind.spikes; ++i)
        AddSpike(body, sprites, kind, 360.0f * static_cast<float>(i) / static_cast<float>(kind.spikes));
    return parts;
}

} // namespace Quillfen::Content
