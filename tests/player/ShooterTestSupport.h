/*
 * Builds a world with one armed craft and surrounds it with fakes, so a test can drive the shooter
 * and read back what it did. SetUp names the grunt layer; a test then calls Build once, after any
 * change to the window or nozzle layouts that Build reads, and may call AddGrunts for targets.
 * Trigger calls end up in the guns' counters, shield calls in the fake shield, and blasts in each
 * grunt's list of blows. Layout supplies the shooter's tuning and can equally supply the values
 * ExpectLayout compares against once the animation has settled.
 */
#pragma once

// A small craft for the shooter tests: three guns that grow into their
// layouts over a tenth of a second, a shield and indicators that only count,
// and grunts that remember every blast that reached them.

#include "core/IDamageable.h"
#include "effects/SpriteFade.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "player/CharacterMovement.h"
#include "player/CharacterRotation.h"
#include "player/CharacterShooter.h"
#include "player/ICharacterIndicator.h"
#include "player/ICharacterSpikeManager.h"
#include "player/ISawGruntBody.h"
#include "support/TestWorld.h"
#include "weapons/BaseAnimatableGun.h"
#include "weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Testing::Player {

using Engine::Vector2;
using General::Base::BaseAnimatableGun;
using Quillfen::CharacterGunNozzleInfo;
using Quillfen::CharacterInfo;
using Quillfen::CharacterShooter;
using Quillfen::ExplosionEffects;

// SetUp names this layer, AddGrunts puts grunts on it by default and Tuning masks the blasts to
// it. The three must agree, or the blasts pass the grunts by.
constexpr int GRUNT_LAYER = 9;
// Also the default number of levels and of entries per layout, so each gun has a level at which it
// first shows: gun 2 at level 2.
constexpr int GUNS = 3;
constexpr float LAYOUT_TIME = 0.1f;
constexpr float SETTLE = 0.3f; // longer than any layout animation
constexpr float CRAFT_SPEED = 5.0f;
// Gentle enough that a pushed grunt stays inside the blasts of a whole test.
constexpr float PUSHBACK = 0.05f;

// Each blast hurts by its own amount, so a grunt's blows tell which blast reached it.
constexpr float UNLOCK_DAMAGE = 1.0f;
constexpr float HIT_DAMAGE = 2.0f;
constexpr float INVULNERABLE_DAMAGE = 3.0f;
constexpr float DEATH_DAMAGE = 4.0f;
constexpr float SHIELD_DAMAGE = 5.0f;

// Each override counts and then passes the call on, so the gun still behaves as its base class
// does while the test watches it.
struct CountingGun : BaseAnimatableGun {
    int presses = 0;
    int releases = 0;
    void OnTriggerPressed() override {
        ++presses;
        BaseAnimatableGun::OnTriggerPressed();
    }
    void OnTriggerReleased() override {
        ++releases;
        BaseAnimatableGun::OnTriggerReleased();
    }
};

// The frame number lets a test tell blasts of the same frame from blasts that came one after
// another.
struct Blow {
    uint64_t frame;
    float damage;
    float stoppingPower;
    Vector2 direction;
};

// A grunt body as the blasts see it. Blasts hurt through the area-damage call,
// which reaches the body past its spikes, never through a bullet's damage call.
struct FakeGrunt : Engine::Component, Quillfen::ISawGruntBody, General::Interface::IDamageable {
    std::vector<Blow> blows;
    int bulletBlows = 0;
    General::Movement::TopDownMovement* movement = nullptr;

    // Looks on its own object, which is why AddGrunts gives a grunt its TopDownMovement before
    // this component.
    void Awake() override { movement = GetComponent<General::Movement::TopDownMovement>(); }
    General::Movement::TopDownMovement* Movement() const override { return movement; }
    void OnExplosionDamage(float damage, float stoppingPower, Vector2 direction) override {
        blows.push_back({Engine::Time::FrameCount(), damage, stoppingPower, direction});
    }
    void OnDamaged(float, float, Vector2) override { ++bulletBlows; }
};

// Keeps only the state the shooter can ask about. The tuning pointer is borrowed, so whoever
// passes it must keep the object alive.
struct FakeShield : Quillfen::ICharacterSpikeManager {
    static constexpr int SPIKES = 2;
    const CharacterInfo* info = nullptr;
    bool active = false;
    int spikesLeft = 0;

    void SetCharacterInfo(const CharacterInfo* characterInfo) override { info = characterInfo; }
    bool IsActive() const override { return active; }
    void SetIsActive(bool value) override {
        active = value;
        // Raising refills the spikes even when the shield is already up, and lowering discards
        // what is left.
        spikesLeft = value ? SPIKES : 0;
    }
    // True while a spike remains after this blow: with two spikes the first call leaves 1 and
    // returns true, the second leaves 0 and returns false. The fake stays active at zero, so
    // lowering it is up to the caller.
    bool DamageASpike() override { return --spikesLeft > 0; }
};

struct FakeIndicator : Quillfen::ICharacterIndicator {
    int resets = 0;
    void Reset() override { ++resets; }
};

// The radius defaults to 5 units, so grunts placed near the craft are in reach unless a test asks
// for a smaller blast.
inline ExplosionEffects Blast(float damage, float radius = 5.0f) {
    ExplosionEffects effects;
    effects.Radius = radius;
    effects.Pushback = PUSHBACK;
    effects.Damage = damage;
    return effects;
}

// Gives each occasion for a blast its own damage, which is what makes the numbers returned by
// Damages readable as a sequence of events.
inline std::shared_ptr<const CharacterInfo> Tuning(float invulnerabilityWindow) {
    auto info = std::make_shared<CharacterInfo>();
    info->InvulernabilityWindow = invulnerabilityWindow;
    info->AffectedByExplosionLayer = Engine::LayerMask::Of(GRUNT_LAYER);
    info->UnlockEffects = Blast(UNLOCK_DAMAGE);
    info->HitEffects = Blast(HIT_DAMAGE);
    info->HitWhileInvulernableEffects = Blast(INVULNERABLE_DAMAGE);
    info->DeathEffects = Blast(DEATH_DAMAGE);
    return info;
}

// Level k shows guns 0 to k, each a little larger and spread wider than at the level before.
inline CharacterGunNozzleInfo::GunOrientations Layout(int level, int guns) {
    CharacterGunNozzleInfo::GunOrientations layout;
    layout.ScaleAnimationDelay = LAYOUT_TIME;
    layout.RotationAnimationDelay = LAYOUT_TIME;
    for (int gun = 0; gun < guns; ++gun) {
        // At level 1 with three guns the scales are 1.1, 1.1, 0 and the angles 0, 10, 0; at level
        // 2 they are 1.2 throughout and 0, 20, 40. Gun 0 stays at angle 0 on every level, because
        // its index is a factor.
        const float shown = gun <= level ? 1.0f + 0.1f * static_cast<float>(level) : 0.0f;
        layout.NozzleScales.push_back({shown, shown});
        layout.NozzleAngles.push_back(gun <= level ? 10.0f * static_cast<float>(gun * level) : 0.0f);
    }
    return layout;
}

// The two counts are separate so that a test can hand over layouts with fewer or more entries than
// the craft has guns.
inline std::shared_ptr<const CharacterGunNozzleInfo> Layouts(int levels, int entriesPerLayout) {
    auto info = std::make_shared<CharacterGunNozzleInfo>();
    for (int level = 0; level < levels; ++level)
        info->GunOrientationsPerLevel.push_back(Layout(level, entriesPerLayout));
    return info;
}

struct ShooterTest : ::testing::Test {
    Testing::TestWorld test;
    FakeShield shield;
    FakeIndicator indicator;
    // This and the window below are read when Build runs; changing them afterwards does not reach
    // the shooter.
    std::shared_ptr<const CharacterGunNozzleInfo> nozzles = Layouts(GUNS, GUNS);
    float window = 0.3f;
    Engine::SceneObject* craft = nullptr;
    Engine::PhysicsBody* body = nullptr;
    Engine::Collider* collider = nullptr;
    General::Movement::TopDownMovement* movement = nullptr;
    General::Animation::SpriteFade* fade = nullptr;
    std::vector<CountingGun*> guns;
    CharacterShooter* shooter = nullptr;

    void SetUp() override { Engine::PhysicsLayers::SetLayerName(GRUNT_LAYER, "Grunt"); }
    void TearDown() override { Engine::PhysicsLayers::Reset(); }

    // Appends to guns in creation order, so an index there is the gun number used by the layouts.
    // The list is not cleared, which limits a test to one Build.
    void Build(int gunCount = GUNS) {
        Engine::Runtime::ConstructionScope scope(test.world);
        auto* left = test.Create("Left")->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Left);
        auto* right = test.Create("Right")->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Right);
        craft = test.Create("Craft");
        body = craft->AddComponent<Engine::PhysicsBody>();
        collider = craft->AddComponent<Engine::CircleCollider>(0.4f);
        movement = craft->AddComponent<General::Movement::TopDownMovement>(
            General::Movement::TopDownMovementSettings{CRAFT_SPEED, 0.0f, 1.0f, 1.0f});
        craft->AddComponent<General::Movement::TopDownRotation>(
            General::Movement::TopDownRotationSettings{-90.0f, 0.05f, 75.0f});
        craft->AddComponent<Engine::SpriteRenderer>();
        fade = craft->AddComponent<General::Animation::SpriteFade>();
        craft->AddComponent<Quillfen::CharacterMovement>(left);
        craft->AddComponent<Quillfen::CharacterRotation>(right);
        for (int i = 0; i < gunCount; ++i) {
            Engine::SceneObject* gun = test.Create("Gun", &craft->GetTransform());
            // Guns start at zero scale, the size a layout gives to a gun not yet unlocked, so
            // whatever shows later was grown by the shooter.
            gun->GetTransform().SetLocalScale({0.0f, 0.0f});
            guns.push_back(gun->AddComponent<CountingGun>());
        }
        // The shooter comes last, once the stick, collider, fade and guns it works with exist. It
        // gets the addresses of the fixture's own fakes, so a test sees its calls directly.
        shooter = craft->AddComponent<CharacterShooter>(Quillfen::CharacterShooterSettings{
            .indicator = &indicator,
            .spikes = &shield,
            .rotationStick = right,
            .collider = collider,
            .spriteFade = fade,
            .characterInfo = Tuning(window),
            .nozzleInfo = nozzles,
            .unlockFXs = {},
            .hitFXs = {},
        });
        // Takes in the joysticks as well as the craft; the guns are children of the craft and not
        // roots themselves.
        for (Engine::SceneObject* root : test.world.ActiveScene().roots) scope.Add(root);
    }

    // Grunts resting on the grunt layer, found by the craft's blasts.
    std::vector<FakeGrunt*> AddGrunts(std::initializer_list<Vector2> positions, int layer = GRUNT_LAYER) {
        Engine::Runtime::ConstructionScope scope(test.world);
        std::vector<FakeGrunt*> grunts;
        for (Vector2 position : positions) {
            Engine::SceneObject* grunt = test.Create("Grunt");
            grunt->SetLayer(layer);
            grunt->GetTransform().SetPosition(position);
            grunt->AddComponent<Engine::PhysicsBody>();
            // Triggers, so that grunts overlap the craft without physically pushing it.
            grunt->AddComponent<Engine::CircleCollider>(0.3f)->SetTrigger(true);
            grunt->AddComponent<General::Movement::TopDownMovement>();
            grunts.push_back(grunt->AddComponent<FakeGrunt>());
            scope.Add(grunt);
        }
        // Moves the whole world on by one frame, including a craft that is already built.
        test.RunFrames(1);
        return grunts;
    }

    void Stick(Vector2 direction) { test.world.Input().sticks[1] = direction; }
    // Unlocks one level at a time and lets each layout finish, so going from 0 to 2 takes two
    // unlocks and 0.6 seconds. Does nothing at or above the level asked for. The level must be one
    // the shooter can reach, since the loop has no other way out.
    void UnlockTo(int level) {
        while (shooter->CurrentlyUnlockedLevel() < level) {
            shooter->OnUnlockGun();
            test.RunFor(SETTLE);
        }
    }
    // Keeps the order in which the blows arrived, so a test can compare a whole sequence at once.
    std::vector<float> Damages(const FakeGrunt& grunt) const {
        std::vector<float> damages;
        for (const Blow& blow : grunt.blows) damages.push_back(blow.damage);
        return damages;
    }
};

// The layout needs at least one entry per gun, as both lists are read by gun index. Only the x
// scale is compared; Layout makes x and y equal.
inline void ExpectLayout(const std::vector<CountingGun*>& guns,
                         const CharacterGunNozzleInfo::GunOrientations& layout) {
    for (size_t i = 0; i < guns.size(); ++i) {
        EXPECT_NEAR(guns[i]->GetTransform().LocalScale().x, layout.NozzleScales[i].x, 1e-5f) << "gun " << i;
        EXPECT_NEAR(guns[i]->GetTransform().LocalAngle(), layout.NozzleAngles[i], 1e-4f) << "gun " << i;
    }
}

inline std::vector<bool> Active(const std::vector<CountingGun*>& guns) {
    std::vector<bool> active;
    for (const CountingGun* gun : guns) active.push_back(gun->IsActive());
    return active;
}

} // namespace Testing::Player
