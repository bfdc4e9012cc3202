/*
 * Turns the grunt kinds and the bullet they fire into named templates. A grunt's builder first has
 * GruntBuilder make the shared parts, then picks by colour the body component that receives
 * pointers to them, and adds the feedback that watches that component. Red also gets its area ring
 * and yellow its gun. Register puts the effects in the library first, because the bullet and the
 * yellow gun look theirs up there by name.
 */
#include "content/enemies/GruntTemplates.h"

#include "content/GameLayers.h"
#include "content/TemplateLibrary.h"
#include "content/enemies/AreaReachDisplay.h"
#include "content/enemies/GruntBuilder.h"
#include "content/enemies/GruntEffects.h"
#include "content/enemies/GruntFeedback.h"
#include "effects/SpriteFade.h"
#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BlueSawGruntBody.h"
#include "enemies/RedSawGruntBody.h"
#include "enemies/WhiteSawGruntBody.h"
#include "enemies/YellowSawGruntBody.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "procedural/sprites/GameSprites.h"

namespace Quillfen::Content {

namespace {

// The streak lies one step under its bullet. Both are drawn over the saws, whose highest part is
// the gun at 36, and under the grunt effects at 64.
constexpr int GRUNT_BULLET_TRAIL_ORDER = 55;
constexpr int GRUNT_BULLET_ORDER = 56;
// From the gun's pivot to its muzzle, in the barrel picture's units.
constexpr float GRUNT_BARREL_LENGTH = 0.58f;

using BodySettings = Quillfen::BaseSawGruntBodySettings;

// The feedback goes on the same object as the body component and is handed a pointer to it, so the
// component has to exist first.
void AddFeedback(Engine::SceneObject& body, Quillfen::BaseSawGruntBody* component, bool blasts) {
    body.AddComponent<GruntFeedback>(GruntFeedbackSettings{.body = component, .blastsOnDeath = blasts});
}

// `Body` must derive from BaseSawGruntBody and be constructible from the shared settings alone;
// the colours that need more have functions of their own below.
template <typename Body> void AddPlainBody(Engine::SceneObject& body, const BodySettings& settings) {
    AddFeedback(body, body.AddComponent<Body>(settings), false);
}

void AddRedBody(Engine::SceneObject& root, Engine::SceneObject& body, const BodySettings& settings,
                const GameSprites& sprites, const GruntKind& kind) {
    // The ring hangs on the root and not on the body, so it travels with the grunt without
    // spinning with the saw.
    Engine::SceneObject* area = root.World().CreateObject("AreaThunder", &root.GetTransform());
    auto* thunder = area->AddComponent<Engine::ParticleEffect>(
        GruntEffects::AreaThunder(sprites, kind.bodyColor, GruntBuilder::DEFAULT_AREA_RADIUS));
    thunder->SetSortOrder(GruntEffects::AREA_ORDER);
    // Effect, body and display have to be made in this order: the body takes the effect in its
    // settings, and the display takes the body.
    auto* red = body.AddComponent<Quillfen::RedSawGruntBody>(
        Quillfen::RedSawGruntBodySettings{.body = settings, .aoeThunder = thunder});
    area->AddComponent<AreaReachDisplay>(red);
    AddFeedback(body, red, true);
}

// The gun turns on a mount of its own above the root, so the saw spins under it.
void AddYellowBody(Engine::SceneObject& root, Engine::SceneObject& body, const BodySettings& settings,
                   const GameSprites& sprites) {
    Engine::Runtime& world = root.World();
    Engine::SceneObject* pivot = world.CreateObject("GunPivot", &root.GetTransform());
    pivot->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic);
    // The barrel is drawn along +y; the rotation is aimed along +x.
    auto* rotation = pivot->AddComponent<General::Movement::TopDownRotation>(
        General::Movement::TopDownRotationSettings{.rotationOffset = -90.0f, .rotationSmoothing = 0.25f});
    Engine::SceneObject* gun = world.CreateObject("Gun", &pivot->GetTransform());
    gun->GetTransform().SetLocalScale({GruntBuilder::GUN_SCALE_WIDTH, GruntBuilder::GUN_SCALE_LENGTH});
    auto* barrel = gun->AddComponent<Engine::SpriteRenderer>(sprites.Get(SpriteId::GunBarrel),
                                                             Engine::Color{1, 1, 1, 0});
    barrel->SetSortOrder(GruntBuilder::GUN_ORDER);
    gun->AddComponent<General::Animation::SpriteFade>();
    gun->AddComponent<Quillfen::BaseSawGruntRenderer>();
    Engine::SceneObject* firePoint = world.CreateObject("FirePoint", &gun->GetTransform());
    // The point is a child of the stretched gun, so its 0.58 becomes 0.58 * 1.35 = 0.783 units
    // from the pivot on a grunt of scale 1. Shots so start beyond the spike tips, which reach 0.42
    // + 0.24 = 0.66.
    firePoint->GetTransform().SetLocalPosition({0.0f, GRUNT_BARREL_LENGTH});
    // The flash is looked up as this builder runs, so its template must be in the library by then.
    auto* gunComponent = gun->AddComponent<Quillfen::BaseGruntGun>(General::Base::BaseGunSettings{
        .firePoint = &firePoint->GetTransform(),
        .muzzleFlashTemplate = TemplateLibrary::Find(GruntEffects::MUZZLE_FLASH),
    });
    // The body comes last because its settings point at both the pivot's rotation and the gun.
    auto* yellow = body.AddComponent<Quillfen::YellowSawGruntBody>(
        Quillfen::YellowSawGruntBodySettings{.body = settings, .gunPivot = rotation, .gun = gunComponent});
    AddFeedback(body, yellow, false);
}

Engine::ObjectTemplate GruntTemplate(const GruntKind& kind, const GameSprites& sprites) {
    // `kind` and `sprites` are captured by value, so the builder does not depend on the caller's
    // arguments still being there when it runs.
    return Engine::ObjectTemplate(kind.templateName, [kind, sprites](Engine::SceneObject& root) {
        const GruntBuilder::Parts parts = GruntBuilder::Build(root, kind, sprites);
        Engine::SceneObject& body = *parts.body;
        // Each colour has its case and there is no default, so a compiler that checks switches
        // over enums can report a new colour forgotten here. Such a grunt would be built with no
        // body component and no feedback.
        switch (kind.colour) {
        case GruntColour::Green:
        case GruntColour::Purple: AddPlainBody<Quillfen::BaseSawGruntBody>(body, parts.bodySettings); break;
        case GruntColour::Blue: AddPlainBody<Quillfen::BlueSawGruntBody>(body, parts.bodySettings); break;
        case GruntColour::White: AddPlainBody<Quillfen::WhiteSawGruntBody>(body, parts.bodySettings); break;
        case GruntColour::Red: AddRedBody(root, body, parts.bodySettings, sprites, kind); break;
        case GruntColour::Yellow: AddYellowBody(root, body, parts.bodySettings, sprites); break;
        }
    });
}

// Points of the streak last a quarter of a second, so it grows longer with the bullet's speed, up
// to what its capacity holds. It has a child object to itself, apart from the bullet's own sprite.
void AddBulletTrail(Engine::SceneObject& bullet) {
    auto* trail =
        bullet.World().CreateObject("Trail", &bullet.GetTransform())->AddComponent<Engine::TrailRenderer>(24);
    trail->SetTime(0.25f);
    trail->SetStartWidth(0.12f);
    trail->SetEndWidth(0.0f);
    trail->SetMinVertexDistance(0.05f);
    trail->SetBlend(Engine::BlendMode::Additive);
    trail->SetSortOrder(GRUNT_BULLET_TRAIL_ORDER);
}

// Speed, damage, colours and trail are the firing grunt's, given with every shot.
Engine::ObjectTemplate BulletTemplate(const GameSprites& sprites) {
    // The bullet needs just this one picture, so the builder captures it and not the whole set.
    const Engine::Sprite look = sprites.Get(SpriteId::GruntBullet);
    return Engine::ObjectTemplate(GruntTemplates::BULLET, [look](Engine::SceneObject& root) {
        root.SetLayer(GameLayers::GRUNT_BULLET);
        root.AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Dynamic)->SetFixedRotation(true);
        // As a trigger the bullet reports what it touches, but is neither stopped nor knocked
        // aside by it.
        root.AddComponent<Engine::CircleCollider>(GruntTemplates::BULLET_RADIUS)->SetTrigger(true);
        root.AddComponent<General::Movement::TopDownMovement>();
        // The offset is the gun's: a picture drawn along +y has to be turned by -90 degrees to
        // face a flight along +x. The smoothing is zero where the gun has 0.25, so the bullet does
        // not swing round slowly after it is fired.
        root.AddComponent<General::Movement::TopDownRotation>(
            General::Movement::TopDownRotationSettings{.rotationOffset = -90.0f, .rotationSmoothing = 0.0f});
        auto* sprite = root.AddComponent<Engine::SpriteRenderer>(look, Engine::Color{1, 1, 1, 1});
        sprite->SetBlend(Engine::BlendMode::Additive);
        sprite->SetSortOrder(GRUNT_BULLET_ORDER);
        root.AddComponent<General::Animation::SpriteFade>();
        AddBulletTrail(root);
        // Added after the mover, the sprite, the fade and the trail, so that these are in place
        // before the bullet's own component joins them.
        root.AddComponent<Quillfen::BaseGruntBullet>(General::Base::BaseTransformBoundBulletSettings{
            .trailed = {.bullet = {.deathFXTemplate = TemplateLibrary::Find(GruntEffects::BULLET_DEATH)}},
            .maxAllowedDistanceFromTransform = GruntTemplates::BULLET_MAX_DISTANCE,
        });
    });
}

} // namespace

void GruntTemplates::Register(const GameSprites& sprites) {
    GruntEffects::Register(sprites);
    TemplateLibrary::Register(BULLET, BulletTemplate(sprites));
    // The table of kinds drives the loop, so a kind added there is registered with no change here,
    // though a new colour still needs its case in GruntTemplate.
    for (const GruntKind& kind : GruntKinds::All())
        TemplateLibrary::Register(kind.templateName, GruntTemplate(kind, sprites));
}

} // namespace Quillfen::Content
