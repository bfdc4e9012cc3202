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

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Engine::Vector2;
using General::Base::BaseAnimatableGun;
using Quillfen::CharacterGunNozzleInfo;
using Quillfen::CharacterInfo;
using Quillfen::CharacterShooter;
using Quillfen::ExplosionEffects;

constexpr int GRUNT_LAYER = 9;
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

struct Blow {
    uint64_t frame;
    float damage;
    float stoppingPower;
    Vector2 direction;
};

struct FakeGrunt : Engine::Component, Quillfen::ISawGruntBody {
    std::vector<Blow> blows;
    General::Movement::TopDownMovement* movement = nullptr;

    void Awake() override { movement = GetComponent<General::Movement::TopDownMovement>(); }
    General::Movement::TopDownMovement* Movement() const override { return movement; }
    void OnExplosionDamage(float damage, float stoppingPower, Vector2 direction) override {
        blows.push_back({Engine::Time::FrameCount(), damage, stoppingPower, direction});
    }
};

struct FakeShield : Quillfen::ICharacterSpikeManager {
    static constexpr int SPIKES = 2;
    const CharacterInfo* info = nullptr;
    bool active = false;
    int spikesLeft = 0;

    void SetCharacterInfo(const CharacterInfo* characterInfo) override { info = characterInfo; }
    bool IsActive() const override { return active; }
    void SetIsActive(bool value) override {
        active = value;
        spikesLeft = value ? SPIKES : 0;
    }
    bool DamageASpike() override { return --spikesLeft > 0; }
};

struct FakeIndicator : Quillfen::ICharacterIndicator {
    int resets = 0;
    void Reset() override { ++resets; }
};

ExplosionEffects Blast(float damage, float radius = 5.0f) {
    ExplosionEffects effects;
    effects.Radius = radius;
    effects.Pushback = PUSHBACK;
    effects.Damage = damage;
    return effects;
}

std::shared_ptr<const CharacterInfo> Tuning(float invulnerabilityWindow) {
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
CharacterGunNozzleInfo::GunOrientations Layout(int level, int guns) {
    CharacterGunNozzleInfo::GunOrientations layout;
    layout.ScaleAnimationDelay = LAYOUT_TIME;
    layout.RotationAnimationDelay = LAYOUT_TIME;
    for (int gun = 0; gun < guns; ++gun) {
        const float shown = gun <= level ? 1.0f + 0.1f * static_cast<float>(level) : 0.0f;
        layout.NozzleScales.push_back({shown, shown});
        layout.NozzleAngles.push_back(gun <= level ? 10.0f * static_cast<float>(gun * level) : 0.0f);
    }
    return layout;
}

std::shared_ptr<const CharacterGunNozzleInfo> Layouts(int levels, int entriesPerLayout) {
    auto info = std::make_shared<CharacterGunNozzleInfo>();
    for (int level = 0; level < levels; ++level)
        info->GunOrientationsPerLevel.push_back(Layout(level, entriesPerLayout));
    return info;
}

struct ShooterTest : ::testing::Test {
    Testing::TestWorld test;
    FakeShield shield;
    FakeIndicator indicator;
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
            gun->GetTransform().SetLocalScale({0.0f, 0.0f});
            guns.push_back(gun->AddComponent<CountingGun>());
        }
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
            grunt->AddComponent<Engine::CircleCollider>(0.3f)->SetTrigger(true);
            grunt->AddComponent<General::Movement::TopDownMovement>();
            grunts.push_back(grunt->AddComponent<FakeGrunt>());
            scope.Add(grunt);
        }
        test.RunFrames(1);
        return grunts;
    }

    void Stick(Vector2 direction) { test.world.Input().sticks[1] = direction; }
    void UnlockTo(int level) {
        while (shooter->CurrentlyUnlockedLevel() < level) {
            shooter->OnUnlockGun();
            test.RunFor(SETTLE);
        }
    }
    std::vector<float> Damages(const FakeGrunt& grunt) const {
        std::vector<float> damages;
        for (const Blow& blow : grunt.blows) damages.push_back(blow.damage);
        return damages;
    }
};

void ExpectLayout(const std::vector<CountingGun*>& guns,
                  const CharacterGunNozzleInfo::GunOrientations& layout) {
    for (size_t i = 0; i < guns.size(); ++i) {
        EXPECT_NEAR(guns[i]->GetTransform().LocalScale().x, layout.NozzleScales[i].x, 1e-5f) << "gun " << i;
        EXPECT_NEAR(guns[i]->GetTransform().LocalAngle(), layout.NozzleAngles[i], 1e-4f) << "gun " << i;
    }
}

std::vector<bool> Active(const std::vector<CountingGun*>& guns) {
    std::vector<bool> active;
    for (const CountingGun* gun : guns) active.push_back(gun->IsActive());
    return active;
}

TEST_F(ShooterTest, TheRightStickPressesAndReleasesEveryTriggerAtTheDeadZone) {
    Build();
    struct Step {
        Vector2 stick;
        int presses;
        int releases;
    };
    const Step steps[] = {
        {{0.0f, 0.0f}, 0, 0},  {{0.29f, 0.0f}, 0, 0}, {{0.31f, 0.0f}, 1, 0},
        {{0.31f, 0.0f}, 1, 0}, {{0.0f, -0.9f}, 1, 0}, {{0.2f, 0.0f}, 1, 1},
        {{0.2f, 0.1f}, 1, 1},  {{0.0f, 1.0f}, 2, 1},  {{0.0f, 0.0f}, 2, 2},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Stick(step.stick);
        test.RunFrames(1);
        ++frame;
        for (size_t i = 0; i < guns.size(); ++i) {
            // Guns above the level hear the trigger too; they just do not fire.
            EXPECT_EQ(guns[i]->presses, step.presses) << "frame " << frame << ", gun " << i;
            EXPECT_EQ(guns[i]->releases, step.releases) << "frame " << frame << ", gun " << i;
        }
    }
}

TEST_F(ShooterTest, EachUnlockLaysTheGunsOutAndArmsOneMore) {
    Build();
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(0));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, false, false}));
    FakeGrunt* grunt = AddGrunts({{2.0f, 0.0f}})[0];

    shooter->OnUnlockGun();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_FALSE(guns[1]->IsActive()) << "a gun fires once it has grown into place";
    test.RunFor(SETTLE);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));

    UnlockTo(2);
    EXPECT_TRUE(shooter->AtMaxUnlockLevel());
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, true}));
    shooter->OnUnlockGun();
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 2) << "no level above the last gun";
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
    EXPECT_EQ(Damages(*grunt), (std::vector<float>{UNLOCK_DAMAGE, UNLOCK_DAMAGE, UNLOCK_DAMAGE}));
}

TEST_F(ShooterTest, AnUnlockWhileTheGunsMoveWaitsForThemAndThenPlaysInTurn) {
    Build();
    test.RunFor(SETTLE);
    shooter->OnUnlockGun();
    shooter->OnUnlockGun();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 2) << "the level changes at once";
    EXPECT_EQ(shooter->QueuedAnimationCount(), 1);

    // The first layout plays out in full; the frame it ends, the waiting one starts from there.
    while (shooter->QueuedAnimationCount() == 1) test.RunFrames(1);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(2));
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, true}));
}

TEST_F(ShooterTest, LayoutsStillWaitingWhenThePlayerDiesAreNeverPlayed) {
    window = 0.0f; // every hit a frame apart counts
    Build();
    test.RunFor(SETTLE);
    shooter->OnUnlockGun();
    shooter->OnUnlockGun(); // waits for the first
    for (int hit = 0; hit < 3; ++hit) {
        test.RunFrames(1);
        shooter->OnPlayerHit(); // level 1, level 0, then death, each layout waiting in turn
    }
    ASSERT_EQ(shooter->QueuedAnimationCount(), 3);
    const Vector2 frozen = guns[1]->GetTransform().LocalScale();
    test.RunFor(1.0f);
    EXPECT_EQ(shooter->QueuedAnimationCount(), 3);
    EXPECT_EQ(guns[1]->GetTransform().LocalScale(), frozen) << "the guns stop where death found them";
    EXPECT_EQ(Active(guns), (std::vector<bool>{false, false, false}));
    shooter->OnUnlockGun();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0) << "a dead craft gains no level";
}

TEST_F(ShooterTest, HitsInsideTheInvulnerabilityWindowOnlySetOffASmallBlast) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(2);
    FakeGrunt* grunt = AddGrunts({{2.0f, 0.0f}})[0];
    struct Hit {
        float after; // seconds after the first hit
        int level;
        float blast;
    };
    // The window counts from the last hit that counted and is not extended by the ones inside it.
    const Hit hits[] = {{0.0f, 1, HIT_DAMAGE}, {0.2f, 1, INVULNERABLE_DAMAGE}, {0.4f, 0, HIT_DAMAGE}};
    float elapsed = 0.0f;
    for (const Hit& hit : hits) {
        test.RunFor(hit.after - elapsed);
        elapsed = hit.after;
        grunt->blows.clear();
        shooter->OnPlayerHit();
        EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), hit.level) << "hit at " << hit.after;
        EXPECT_EQ(Damages(*grunt), (std::vector<float>{hit.blast})) << "hit at " << hit.after;
    }
}

TEST_F(ShooterTest, ADemotedCraftsTopGunStopsFiringWhenItHasShrunk) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(2);
    shooter->OnPlayerHit();
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1);
    EXPECT_TRUE(guns[2]->IsActive()) << "still firing while it shrinks";
    while (guns[2]->IsAnimatingScale()) {
        EXPECT_TRUE(guns[2]->IsActive());
        test.RunFrames(1);
    }
    EXPECT_EQ(Active(guns), (std::vector<bool>{true, true, false}));
    ExpectLayout(guns, nozzles->GetGunOrientationsAt(1));
}

TEST_F(ShooterTest, AHitAtTheLowestLevelKillsAndTheDeathBlastFollowsAFrameLater) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(1);
    FakeGrunt* grunt = AddGrunts({{0.0f, 2.0f}})[0];
    shooter->OnPlayerHit();
    ASSERT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    test.RunFor(0.5f);
    grunt->blows.clear();

    shooter->OnPlayerHit();
    EXPECT_EQ(indicator.resets, 1);
    EXPECT_FALSE(craft->GetComponent<Quillfen::CharacterMovement>()->Enabled());
    EXPECT_FALSE(craft->GetComponent<Quillfen::CharacterRotation>()->Enabled());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(Active(guns), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(grunt->blows.empty()) << "the death blast waits a frame";
    const uint64_t deathFrame = Engine::Time::FrameCount();
    test.RunFrames(1);
    ASSERT_EQ(Damages(*grunt), (std::vector<float>{DEATH_DAMAGE}));
    EXPECT_EQ(grunt->blows[0].frame, deathFrame + 1);

    test.RunFor(1.0f);
    EXPECT_FALSE(fade->IsShowing());
    shooter->OnPlayerHit();
    test.RunFor(1.0f);
    EXPECT_EQ(indicator.resets, 1) << "the dead are not hit again";
    EXPECT_EQ(grunt->blows.size(), 1u);
}

TEST_F(ShooterTest, TheShieldTakesHitsUntilItsLastSpikeBreaks) {
    Build();
    test.RunFor(SETTLE);
    EXPECT_EQ(shield.info, &shooter->Info());
    shooter->SetSpikesEnabled(true);
    test.world.Input().sticks[0] = {1.0f, 0.0f};
    test.RunFrames(2);
    EXPECT_NEAR(body->Velocity().x, shooter->Info().OnSpikedMovementSpeed, 1e-3f);

    for (int spike = 0; spike < FakeShield::SPIKES; ++spike) {
        shooter->OnPlayerHit();
        EXPECT_EQ(indicator.resets, 0) << "a hit at level 0 with the shield up is not death";
        test.RunFor(0.5f);
    }
    EXPECT_FALSE(shooter->SpikesEnabled()) << "the last spike takes the shield down";
    EXPECT_NEAR(body->Velocity().x, CRAFT_SPEED, 1e-3f);
    shooter->OnPlayerHit();
    EXPECT_EQ(indicator.resets, 1);
}

TEST_F(ShooterTest, TheShieldsBlastsGoOffAroundTheCraft) {
    Build();
    test.RunFor(SETTLE);
    FakeGrunt* grunt = AddGrunts({{-2.0f, 0.0f}})[0];
    shield.OnExplosion.Raise(Blast(SHIELD_DAMAGE));
    EXPECT_EQ(Damages(*grunt), (std::vector<float>{SHIELD_DAMAGE}));
}

TEST_F(ShooterTest, ABlastHandlesOneGruntAFrameFromTheFrameItGoesOff) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> inRange = AddGrunts({{2.0f, 0.0f}, {0.0f, 3.0f}, {-1.5f, -1.5f}});
    const std::vector<FakeGrunt*> outOfRange = AddGrunts({{9.0f, 0.0f}});
    const std::vector<FakeGrunt*> otherLayer = AddGrunts({{1.0f, 1.0f}}, 0);
    // A collider inside the circle that belongs to no grunt costs no frame.
    Engine::SceneObject* rock = test.Create("Rock");
    rock->SetLayer(GRUNT_LAYER);
    rock->GetTransform().SetPosition({0.0f, -1.0f});
    rock->AddComponent<Engine::CircleCollider>(0.5f);
    test.RunFrames(1);

    const uint64_t first = Engine::Time::FrameCount();
    shooter->SetOffExplosion(Blast(7.0f, 4.0f));
    test.RunFrames(3);

    std::vector<uint64_t> frames;
    for (FakeGrunt* grunt : inRange) {
        ASSERT_EQ(grunt->blows.size(), 1u);
        const Blow& blow = grunt->blows[0];
        frames.push_back(blow.frame);
        EXPECT_FLOAT_EQ(blow.damage, 7.0f);
        EXPECT_FLOAT_EQ(blow.stoppingPower, PUSHBACK);
        const Vector2 away = (grunt->GetTransform().Position() - body->Position()).Normalized();
        EXPECT_NEAR(blow.direction.x, away.x, 1e-4f);
        EXPECT_NEAR(blow.direction.y, away.y, 1e-4f);
        EXPECT_GT(Engine::Dot(grunt->GetComponent<Engine::PhysicsBody>()->Velocity(), away), 0.0f)
            << "pushed away from the craft";
    }
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<uint64_t>{first, first + 1, first + 2}));
    EXPECT_TRUE(outOfRange[0]->blows.empty());
    EXPECT_TRUE(otherLayer[0]->blows.empty());
}

TEST_F(ShooterTest, BlastsAtWorkTogetherEachReachTheirOwnGrunts) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> near = AddGrunts({{2.0f, 0.0f}, {0.0f, 2.0f}, {-2.0f, 0.0f}});
    const std::vector<FakeGrunt*> far = AddGrunts({{20.0f, 0.0f}});
    shooter->SetOffExplosion(Blast(1.0f, 3.0f));
    // The craft is elsewhere when the second blast goes off, while the first still has two grunts to go.
    body->SetPosition({20.0f, 1.0f});
    shooter->SetOffExplosion(Blast(2.0f, 3.0f));
    test.RunFrames(4);
    for (FakeGrunt* grunt : near) EXPECT_EQ(Damages(*grunt), (std::vector<float>{1.0f}));
    EXPECT_EQ(Damages(*far[0]), (std::vector<float>{2.0f}));
}

TEST_F(ShooterTest, AGruntThatDiesBeforeItsTurnIsNotHurtAgain) {
    Build();
    test.RunFor(SETTLE);
    const std::vector<FakeGrunt*> grunts = AddGrunts({{2.0f, 0.0f}, {0.0f, 2.0f}, {-2.0f, 0.0f}});
    shooter->SetOffExplosion(Blast(1.0f));
    // Dying switches a grunt's collider off.
    for (FakeGrunt* grunt : grunts)
        if (grunt->blows.empty()) grunt->GetComponent<Engine::Collider>()->SetEnabled(false);
    test.RunFrames(3);
    int hurt = 0;
    for (FakeGrunt* grunt : grunts) hurt += static_cast<int>(grunt->blows.size());
    EXPECT_EQ(hurt, 1);
}

TEST_F(ShooterTest, ABulletKnocksTheCraftBackAndCountsAsAHit) {
    Build();
    test.RunFor(SETTLE);
    UnlockTo(1);
    Testing::Weapons::BulletTuning tuning;
    tuning.stoppingPower = 4.0f;
    const Engine::ObjectTemplate bulletTemplate = Testing::Weapons::BulletTemplate(false, tuning);
    Engine::SceneObject* bullet = test.world.Instantiate(bulletTemplate, {0.0f, -3.0f}, -90.0f);
    Engine::SceneObject* wall = test.Create("Wall");
    wall->AddComponent<Engine::CircleCollider>(0.5f);
    wall->GetTransform().SetPosition({0.0f, 5.0f});

    shooter->OnGotHit(wall->GetComponent<Engine::Collider>());
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 1) << "only bullets hurt";
    EXPECT_NEAR(body->Velocity().SqrMagnitude(), 0.0f, 1e-8f);

    shooter->OnGotHit(bullet->GetComponent<Engine::Collider>());
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    // The bullet flies along its up axis, +x for an angle of -90.
    EXPECT_GT(body->Velocity().x, 0.0f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x * body->Mass(), 4.0f, 1e-3f);
}

TEST_F(ShooterTest, GunsTakeTheCraftsTuningAndFollowItIntoBulletTime) {
    Build();
    test.RunFrames(1);
    const CharacterInfo& info = shooter->Info();
    for (CountingGun* gun : guns) {
        EXPECT_EQ(gun->AimDirectionHolder(), &craft->GetTransform()) << "bullets fly where the craft faces";
        EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate);
        EXPECT_FLOAT_EQ(gun->Recoil(), info.InitialRecoil);
    }
    shooter->SetUsingUnscaledTime(true);
    EXPECT_TRUE(movement->UsingUnscaledTime());
    EXPECT_TRUE(craft->GetComponent<General::Movement::TopDownRotation>()->UsingUnscaledTime());
    for (CountingGun* gun : guns)
        EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate * info.FireRateMultiplierOnUnscaledTime);
    shooter->SetUsingUnscaledTime(false);
    EXPECT_FALSE(movement->UsingUnscaledTime());
    for (CountingGun* gun : guns) EXPECT_FLOAT_EQ(gun->FireRate(), info.InitialFireRate);
}

TEST_F(ShooterTest, ALayoutThatLeavesGunsOutIsSaidOnceAndNeverReadPastItsEnd) {
    nozzles = Layouts(GUNS, GUNS - 1);
    Build();
    const Vector2 hidden = guns[2]->GetTransform().LocalScale();
    test.RunFor(SETTLE);
    EXPECT_EQ(test.log.CountContaining("does not place all 3 guns"), GUNS) << "one line per level";
    UnlockTo(2);
    EXPECT_EQ(guns[2]->GetTransform().LocalScale(), hidden) << "the gun left out keeps its scale";
    EXPECT_TRUE(guns[2]->IsActive()) << "and still joins at its level";
}

struct ShooterWithoutTest : ShooterTest, ::testing::WithParamInterface<bool> {};

// A craft without guns, or without layouts for them, stays at its first level.
TEST_P(ShooterWithoutTest, TheLevelStays) {
    const bool withGuns = GetParam();
    if (withGuns) nozzles = nullptr;
    Build(withGuns ? GUNS : 0);
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->AtMaxUnlockLevel(), !withGuns);
    shooter->OnUnlockGun();
    test.RunFor(SETTLE);
    EXPECT_EQ(shooter->CurrentlyUnlockedLevel(), 0);
    EXPECT_EQ(shooter->QueuedAnimationCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(GunsWithoutLayoutsOrNoGuns, ShooterWithoutTest, ::testing::Bool());

} // namespace
