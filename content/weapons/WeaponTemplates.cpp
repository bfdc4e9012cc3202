/*
 * Describes the player's bullet and its two effects as recipes and files them in the
 * TemplateLibrary. The settings functions fix the look once, at registration; the lambdas inside
 * the templates run later, when an instance is made, and add the components. For that reason they
 * capture settings and sprites by value. The bullet finds its death effect by name in the library,
 * so the two are tied only through that key.
 */
#include "content/weapons/WeaponTemplates.h"

#include "content/GameLayers.h"
#include "content/TemplateLibrary.h"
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
#include "weapons/BaseTransformBoundBullet.h"

namespace Quillfen::Content {

namespace {

constexpr int TRAIL_ORDER = 58;
constexpr int BULLET_ORDER = 60;
// Used for the muzzle flash as well as the sparks, because EffectTemplate sets it on both.
constexpr int SPARK_ORDER = 62;

// Warm white, above 1 so the bloom picks it up.
const Engine::Color BULLET_COLOR{2.2f, 1.9f, 1.4f, 1.0f};
// Red and green start above 1 at the head and no channel exceeds 1 at the tail, so the glow is
// strongest next to the bullet.
const Engine::Color TRAIL_HEAD{1.6f, 1.2f, 0.7f, 1.0f};
const Engine::Color TRAIL_TAIL{1.0f, 0.45f, 0.15f, 1.0f};

// A single puff of 5 particles, started by its user rather than on waking. The fastest and
// longest-lived particle gets at most 7 * 0.09 = 0.63 units away, before drag shortens that.
Engine::ParticleSettings MuzzleFlashSettings(const GameSprites& sprites) {
    Engine::ParticleSettings flash;
    flash.playOnAwake = false;
    flash.duration = 0.05f;
    // Room for four whole bursts (20 particles) at once; a fifth would need 25.
    flash.maxParticles = 24;
    flash.AddBurst(0.0f, 5);
    flash.shape = Engine::ParticleShape::Cone;
    flash.coneAngle = 22.0f;
    flash.startColor = {2.0f, 1.7f, 1.1f, 1.0f};
    flash.startSize = {0.18f, 0.3f};
    flash.startSpeed = {3.0f, 7.0f};
    flash.startLifetime = {0.04f, 0.09f};
    flash.sizeEnd = 0.2f;
    flash.drag = 6.0f;
    flash.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1.0f, 0.5f, 0.2f, 0.0f});
    // Local space makes the particles move along with the gun, so the flash stays at the muzzle
    // while the craft flies on.
    flash.simulationSpace = Engine::ParticleSpace::Local;
    flash.sprite = sprites.Get(SpriteId::Glow);
    return flash;
}

// Reaches further and lasts longer than the flash: up to 6 * 0.28 = 1.68 units before drag. The
// limit of 16 holds two bursts of 7.
Engine::ParticleSettings BulletDeathSettings(const GameSprites& sprites) {
    Engine::ParticleSettings sparks;
    sparks.playOnAwake = false;
    sparks.duration = 0.05f;
    sparks.maxParticles = 16;
    sparks.AddBurst(0.0f, 7);
    sparks.startColor = {2.0f, 1.5f, 0.8f, 1.0f};
    sparks.startSize = {0.05f, 0.1f};
    sparks.startSpeed = {2.0f, 6.0f};
    sparks.startLifetime = {0.12f, 0.28f};
    sparks.sizeEnd = 0.3f;
    sparks.drag = 4.0f;
    sparks.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1.0f, 0.35f, 0.1f, 0.0f});
    sparks.trails = true;
    sparks.trailWidth = 0.03f;
    sparks.trailColor = Engine::Gradient::Between({1.0f, 0.8f, 0.5f, 0.8f}, {1.0f, 0.3f, 0.1f, 0.0f});
    sparks.sprite = sprites.Get(SpriteId::Dot);
    return sparks;
}

Engine::ObjectTemplate EffectTemplate(const char* name, const Engine::ParticleSettings& settings) {
    // The settings are copied into the lambda because Register passes a temporary, which is gone
    // by the time an instance is made.
    return Engine::ObjectTemplate(name, [settings](Engine::SceneObject& root) {
        root.AddComponent<Engine::ParticleEffect>(settings)->SetSortOrder(SPARK_ORDER);
    });
}

void AddTrail(Engine::SceneObject& bullet) {
    // The trail sits on a child object, so it follows the bullet while keeping its own renderer
    // and sort order.
    auto* trail =
        bullet.World().CreateObject("Trail", &bullet.GetTransform())->AddComponent<Engine::TrailRenderer>(16);
    // At 26 units per second, 0.07 s gives a trail about 1.8 units long; a change of bullet speed
    // stretches or shrinks it.
    trail->SetTime(0.07f);
    trail->SetStartWidth(0.09f);
    trail->SetEndWidth(0.0f);
    trail->SetMinVertexDistance(0.06f);
    trail->SetColorGradient(
        Engine::Gradient({{TRAIL_HEAD, 0.0f}, {TRAIL_TAIL, 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}}));
    trail->SetBlend(Engine::BlendMode::Additive);
    trail->SetSortOrder(TRAIL_ORDER);
}

Engine::ObjectTemplate PlayerBulletTemplate(const GameSprites& sprites) {
    // Fetched now and captured by value, so the template holds no reference to `sprites`.
    const Engine::Sprite look = sprites.Get(SpriteId::PlayerBullet);
    return Engine::ObjectTemplate(WeaponTemplates::PLAYER_BULLET, [look](Engine::SceneObject& root) {
        using W = WeaponTemplates;
        root.SetLayer(GameLayers::PLAYER_BULLET);
        // Contacts must not spin the body, since its facing comes from TopDownRotation.
        root.AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Dynamic)->SetFixedRotation(true);
        root.AddComponent<Engine::CircleCollider>(W::BULLET_RADIUS)->SetTrigger(true);
        // Without smoothing the bullet has its full speed from the start. BulletPoolSize counts on
        // that when it divides the flight distance by BULLET_SPEED: even the full 28 units take
        // only 28 / 26, about 1.08 s.
        root.AddComponent<General::Movement::TopDownMovement>(General::Movement::TopDownMovementSettings{
            .movementSpeed = W::BULLET_SPEED,
            .movementSmoothing = 0.0f,
            .speedMultiplierOnUnscaledTime = W::BULLET_SPEED_MULTIPLIER_ON_UNSCALED_TIME,
        });
        // -90: the angle the gun writes is the direction of flight, the bullet flies along its up.
        root.AddComponent<General::Movement::TopDownRotation>(
            General::Movement::TopDownRotationSettings{.rotationOffset = -90.0f, .rotationSmoothing = 0.0f});
        auto* sprite = root.AddComponent<Engine::SpriteRenderer>(look, BULLET_COLOR);
        sprite->SetBlend(Engine::BlendMode::Additive);
        sprite->SetSortOrder(BULLET_ORDER);
        AddTrail(root);
        // Looked up each time a bullet is made, not at registration, so the death effect must be
        // in the library before the first bullet is. The bullet gets a pointer to the template,
        // not a copy.
        const Engine::ObjectTemplate* deathFX = TemplateLibrary::Find(W::PLAYER_BULLET_DEATH);
        root.AddComponent<General::Base::BaseTransformBoundBullet>(
            General::Base::BaseTransformBoundBulletSettings{
                .trailed = {.bullet = {.damage = W::BULLET_DAMAGE,
                                       .stoppingPower = W::BULLET_STOPPING_POWER,
                                       .deathFXTemplate = deathFX}},
                .maxAllowedDistanceFromTransform = W::BULLET_MAX_DISTANCE,
            });
    });
}

} // namespace

// Each name is both the library key and the template's own name. The death effect is registered
// ahead of the bullet that looks it up.
void WeaponTemplates::Register(const GameSprites& sprites) {
    TemplateLibrary::Register(MUZZLE_FLASH, EffectTemplate(MUZZLE_FLASH, MuzzleFlashSettings(sprites)));
    TemplateLibrary::Register(PLAYER_BULLET_DEATH,
                              EffectTemplate(PLAYER_BULLET_DEATH, BulletDeathSettings(sprites)));
    TemplateLibrary::Register(PLAYER_BULLET, PlayerBulletTemplate(sprites));
}

} // namespace Quillfen::Content
