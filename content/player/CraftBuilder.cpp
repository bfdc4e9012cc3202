/*
 * Assembles the craft as one tree: a root with physics, movement and aiming, and children for the
 * glow, the guns with a fire point each, and the bursts. Build sets the order: the root's
 * components and looks come first, then the guns, and the fighter last, because AddFighter picks
 * up the collider and the fade that the earlier steps put on the root. Looks come from the
 * sprites, while the gun angles and the fighter's tuning come from the assets. The helpers pass
 * plain pointers to objects that stay in the scene tree.
 */
#include "content/player/CraftBuilder.h"

#include "content/GameAssets.h"
#include "content/GameLayers.h"
#include "content/TemplateLibrary.h"
#include "content/player/SpikeShield.h"
#include "content/player/ThreatIndicators.h"
#include "content/weapons/WeaponTemplates.h"
#include "effects/SpriteFade.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/input/AimOrigin.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterMovement.h"
#include "player/CharacterRotation.h"
#include "player/CharacterShooter.h"
#include "procedural/sprites/GameSprites.h"
#include "weapons/BaseAnimatableGun.h"

namespace Quillfen::Content {

namespace {

// Sort orders, back to front: glow, guns, body, bursts.
constexpr int GLOW_ORDER = 40;
constexpr int GUN_ORDER = 45;
constexpr int BODY_ORDER = 50;
constexpr int BURST_ORDER = 70;

const Engine::Color BODY_COLOR{0.85f, 1.0f, 1.0f, 1.0f};
const Engine::Color OUTLINE_COLOR{0.2f, 0.9f, 1.4f, 1.0f};
const Engine::Color GLOW_COLOR{0.15f, 0.75f, 1.0f, 0.55f};
const Engine::Color GUN_COLOR{0.6f, 1.25f, 1.65f, 1.0f};
const Engine::Color UNLOCK_COLOR{0.9f, 1.9f, 2.4f, 1.0f};
const Engine::Color HIT_COLOR{2.4f, 0.7f, 0.35f, 1.0f};

// Where each gun's barrel is rooted on the craft (the craft's nose is +y):
// the main barrel in the middle, then pairs further out and back, left first.
constexpr Engine::Vector2 GUN_MOUNTS[CraftBuilder::GUN_COUNT] = {
    {0.0f, 0.14f}, {-0.12f, 0.03f}, {0.12f, 0.03f}, {-0.23f, -0.1f}, {0.23f, -0.1f},
};
// From the barrel's root to its muzzle, where the bullets appear.
constexpr float BARREL_LENGTH = 0.6f;
// Small per shot: five guns firing together add up.
constexpr float SHOT_SHAKE_INTENSITY = 0.08f;
constexpr float SHOT_SHAKE_TIME = 0.05f;

// Gives the root its outlined sprite and its fade, and hangs the glow behind it. AddFighter later
// fetches that fade from the root, so it has to sit on the craft itself and not on a child.
void AddBodyLooks(Engine::Runtime& world, Engine::SceneObject& craft, const GameSprites& sprites) {
    auto* body = craft.AddComponent<Engine::SpriteRenderer>(sprites.Get(SpriteId::Craft), BODY_COLOR);
    body->SetSortOrder(BODY_ORDER);
    body->SetShader(Engine::SpriteShader::Outline);
    Engine::MaterialPropertyBlock outline;
    outline.SetColor(Engine::SpriteRenderer::OUTLINE_COLOR, OUTLINE_COLOR);
    outline.SetFloat(Engine::SpriteRenderer::OUTLINE_THICKNESS, 0.5f);
    body->SetPropertyBlock(outline);
    craft.AddComponent<General::Animation::SpriteFade>();

    // The glow has an object of its own so that its 2.6 scale enlarges only the halo and leaves
    // the body sprite and the collider alone.
    Engine::SceneObject* glow = world.CreateObject("Glow", &craft.GetTransform());
    glow->GetTransform().SetLocalScale({2.6f, 2.6f});
    auto* halo = glow->AddComponent<Engine::SpriteRenderer>(sprites.Get(SpriteId::Glow), GLOW_COLOR);
    halo->SetBlend(Engine::BlendMode::Additive);
    halo->SetSortOrder(GLOW_ORDER);
}

// Builds one barrel with its fire point. The index picks the mount without a check, so it must lie
// between 0 and GUN_COUNT - 1, and GUN_COUNT can't grow without a new mount: the array would fill
// up with zeros and put the extra gun on the craft's centre.
void AddGun(Engine::Runtime& world, Engine::SceneObject& craft, const GameSprites& sprites, int index,
            float angle) {
    Engine::SceneObject* gun = world.CreateObject("Gun " + std::to_string(index), &craft.GetTransform());
    Engine::Transform& transform = gun->GetTransform();
    transform.SetLocalPosition(GUN_MOUNTS[index]);
    transform.SetLocalAngle(angle);
    // The scale reaches the fire point too: at 0 the muzzle sits on the barrel's root, at 1 it is
    // the full barrel length away. For gun 0 at angle 0 and full scale that is 0.14 + 0.6 = 0.74
    // ahead of the craft's centre, outside its 0.5 radius.
    transform.SetLocalScale({0.0f, 0.0f});
    auto* barrel = gun->AddComponent<Engine::SpriteRenderer>(sprites.Get(SpriteId::GunBarrel), GUN_COLOR);
    barrel->SetBlend(Engine::BlendMode::Additive);
    barrel->SetSortOrder(GUN_ORDER);
    gun->AddComponent<General::Animation::SpriteFade>();

    // Made before the gun component, whose settings need its transform, and parented to the barrel
    // so that the muzzle turns with it. The muzzle flash template is looked up once, while the
    // craft is built, and not at each shot.
    Engine::SceneObject* firePoint = world.CreateObject("FirePoint", &transform);
    firePoint->GetTransform().SetLocalPosition({0.0f, BARREL_LENGTH});
    // The fire rate, recoil and bullet-time factor come from the craft's tuning, applied by the fighter.
    gun->AddComponent<General::Base::BaseAnimatableGun>(General::Base::BaseAnimatableGunSettings{
        .gun = {.firePoint = &firePoint->GetTransform(),
                .cameraShakeIntensity = SHOT_SHAKE_INTENSITY,
                .cameraShakeTime = SHOT_SHAKE_TIME,
                .muzzleFlashTemplate = TemplateLibrary::Find(WeaponTemplates::MUZZLE_FLASH)},
    });
}

// Sparks thrown out all round the craft, leaving short streaks.
Engine::ParticleSettings Sparks(const GameSprites& sprites, const Engine::Color& color, int count) {
    Engine::ParticleSettings sparks;
    sparks.playOnAwake = false;
    sparks.duration = 0.1f;
    // The cap and the burst take the same count, so a whole burst fits; changing one without the
    // other would cut sparks or reserve too many.
    sparks.maxParticles = count;
    sparks.AddBurst(0.0f, count);
    sparks.shape = Engine::ParticleShape::Circle;
    // The same radius as the craft's collider, so the sparks belong to the body's outline and not
    // to a point at its centre.
    sparks.shapeRadius = CraftBuilder::RADIUS;
    sparks.startColor = color;
    sparks.startSize = {0.08f, 0.16f};
    sparks.startSpeed = {4.0f, 12.0f};
    sparks.startLifetime = {0.35f, 0.75f};
    sparks.sizeEnd = 0.2f;
    sparks.drag = 2.5f;
    // White at both ends, so only the alpha changes over a spark's life and the hue stays that of
    // the start colour.
    sparks.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    sparks.trails = true;
    sparks.trailWidth = 0.05f;
    // The streaks take the burst's red, green and blue but an alpha of their own, from 0.8 down to
    // 0; the alpha of the colour passed in plays no part here.
    sparks.trailColor =
        Engine::Gradient::Between({color.r, color.g, color.b, 0.8f}, {color.r, color.g, color.b, 0.0f});
    sparks.sprite = sprites.Get(SpriteId::Dot);
    return sparks;
}

// One ring that swells from the craft and fades: the reach of the blast.
Engine::ParticleSettings Ring(const GameSprites& sprites, const Engine::Color& color) {
    // A single particle with no speed stays where it was born, so all the movement is in its size.
    // With a start size of 1, it grows from 0.8 to 7 in 0.45 seconds while its alpha runs out.
    Engine::ParticleSettings ring;
    ring.playOnAwake = false;
    ring.duration = 0.1f;
    ring.maxParticles = 1;
    ring.AddBurst(0.0f, 1);
    ring.startColor = color;
    ring.startSize = 1.0f;
    ring.startSpeed = 0.0f;
    ring.startLifetime = 0.45f;
    ring.sizeStart = 0.8f;
    ring.sizeEnd = 7.0f;
    ring.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    ring.sprite = sprites.Get(SpriteId::Ring);
    return ring;
}

// The effect is a child of the craft, so it plays where the craft is at that moment. The object
// keeps the effect; the pointer returned is for the fighter's lists.
Engine::ParticleEffect* AddBurst(Engine::Runtime& world, Engine::SceneObject& craft, const char* name,
                                 const Engine::ParticleSettings& settings) {
    auto* effect =
        world.CreateObject(name, &craft.GetTransform())->AddComponent<Engine::ParticleEffect>(settings);
    effect->SetSortOrder(BURST_ORDER);
    return effect;
}

// The first layout's angle of each gun; 0 for a gun it does not place.
float StartingAngle(const CharacterGunNozzleInfo& nozzles, int gun) {
    // If the first layout has three angles, guns 0 to 2 take theirs and guns 3 and 4 get 0, so a
    // short layout is never read past its end.
    const std::vector<float>& angles = nozzles.GetGunOrientationsAt(0).NozzleAngles;
    return gun < static_cast<int>(angles.size()) ? angles[static_cast<size_t>(gun)] : 0.0f;
}

// Needs the collider and the fade on the craft already, as it looks them up on the root. The
// braces are evaluated in order, so the threat indicators are added first and the spike shield
// second, and both exist before the fighter is constructed with them.
void AddFighter(Engine::SceneObject& craft, const GameAssets& assets, Engine::OnScreenJoystick* rightStick,
                std::vector<Engine::ParticleEffect*> unlockFXs, std::vector<Engine::ParticleEffect*> hitFXs) {
    craft.AddComponent<CharacterShooter>(CharacterShooterSettings{
        .indicator = ThreatIndicators::AddTo(craft),
        .spikes = SpikeShield::AddTo(craft),
        .rotationStick = rightStick,
        .collider = craft.GetComponent<Engine::Collider>(),
        .spriteFade = craft.GetComponent<General::Animation::SpriteFade>(),
        .characterInfo = assets.characterInfo,
        .nozzleInfo = assets.nozzleInfo,
        .unlockFXs = std::move(unlockFXs),
        .hitFXs = std::move(hitFXs),
    });
}

} // namespace

Engine::SceneObject* CraftBuilder::Build(Engine::Runtime& world, const GameSprites& sprites,
                                         const GameAssets& assets, Engine::OnScreenJoystick* leftStick,
                                         Engine::OnScreenJoystick* rightStick) {
    // RunCounters finds the craft by this name among the scene's roots, so the craft must stay a
    // root for its shots to be counted.
    Engine::SceneObject* craft = world.CreateObject(NAME);
    craft->SetLayer(GameLayers::PLAYER);
    craft->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Dynamic);
    craft->AddComponent<Engine::CircleCollider>(RADIUS);
    craft->AddComponent<General::Movement::TopDownMovement>(General::Movement::TopDownMovementSettings{
        .movementSpeed = 7.0f,
        .movementSmoothing = 0.12f,
        .speedMultiplierOnUnscaledTime = 0.5f,
        .smoothingMultiplierOnUnscaledTime = 1.0f,
    });
    // The nose is drawn along +y while angles are measured from +x, hence the offset: aiming
    // straight up is 90 degrees and leaves the craft unturned, aiming right is 0 and turns it by
    // -90.
    craft->AddComponent<General::Movement::TopDownRotation>(General::Movement::TopDownRotationSettings{
        .rotationOffset = -90.0f,
        .rotationSmoothing = 0.05f,
        .smoothingMultiplierOnUnscaledTime = 75.0f,
    });
    craft->AddComponent<CharacterMovement>(leftStick);
    craft->AddComponent<CharacterRotation>(rightStick);
    craft->AddComponent<Engine::AimOrigin>();
    AddBodyLooks(world, *craft, sprites);
    // One index picks both the mount and the angle, so the first layout has to list its angles in
    // mount order: the middle barrel, then the left and right of each pair.
    for (int i = 0; i < GUN_COUNT; ++i)
        AddGun(world, *craft, sprites, i, StartingAngle(*assets.nozzleInfo, i));
    // The bursts are arguments, so they are created before AddFighter starts. Within each list the
    // sparks come before the ring.
    AddFighter(*craft, assets, rightStick,
               {AddBurst(world, *craft, "UnlockSparks", Sparks(sprites, UNLOCK_COLOR, 48)),
                AddBurst(world, *craft, "UnlockRing", Ring(sprites, UNLOCK_COLOR))},
               {AddBurst(world, *craft, "HitSparks", Sparks(sprites, HIT_COLOR, 36)),
                AddBurst(world, *craft, "HitRing", Ring(sprites, HIT_COLOR))});
    return craft;
}

} // namespace Quillfen::Content
