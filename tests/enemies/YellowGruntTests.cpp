/*
 * Steps a yellow saw grunt and its gun through a small world and checks when the trigger is
 * pressed, what a revival copies from the record, how the mount aims and how recoil moves the
 * body. The fixture builds a bullet pool, a player and a sleeping grunt; a case then spawns the
 * grunt, moves the player and runs a number of steps. The grunt does not walk, so the player's
 * position decides whether it is within the gun's radius. State carries on through a case, so its
 * press counts are running totals.
 */
#include "../weapons/WeaponTestSupport.h"
#include "GruntBodyTestSupport.h"

#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/YellowSawGruntBody.h"
#include "enemies/YellowSawGruntInfo.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Quillfen::YellowSawGruntBody;
using Quillfen::YellowSawGruntInfo;
using Testing::Enemies::Grunt;
using Testing::Weapons::STEP;

constexpr float ACTIVE_RADIUS = 3.0f;
constexpr float STEPS_PER_SHOT = 4.0f;

// Counts a press, then hands it to the base, so that counting does not replace what the gun itself
// does on a press.
struct CountingGruntGun : Quillfen::BaseGruntGun {
    using BaseGruntGun::BaseGruntGun;
    int presses = 0;
    void OnTriggerPressed() override {
        ++presses;
        BaseGruntGun::OnTriggerPressed();
    }
};

// The yellow grunt's gun on a turning mount above the body: the mount's +x
// is the aim, and the fire point out along it, clear of the body, which its
// own bullets would hurt.
Quillfen::BaseSawGruntBody* MakeYellowBody(Engine::SceneObject& object,
                                           const Quillfen::BaseSawGruntBodySettings& settings) {
    Engine::Runtime& world = object.World();
    Engine::SceneObject* pivot = world.CreateObject("GunPivot", &object.GetTransform());
    pivot->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Kinematic);
    auto* rotation = pivot->AddComponent<General::Movement::TopDownRotation>();
    Engine::SceneObject* gunObject = world.CreateObject("Gun", &pivot->GetTransform());
    Testing::Enemies::AddSprite(*gunObject);
    Engine::SceneObject* firePoint = world.CreateObject("FirePoint", &gunObject->GetTransform());
    firePoint->GetTransform().SetLocalPosition({1.0f, 0.0f});
    // Turning by -90 degrees lays the fire point's own +y axis along the mount's +x, which is the
    // aim.
    firePoint->GetTransform().SetLocalAngle(-90.0f);
    // The body's settings take the rotation and the gun as pointers, so both must exist before the
    // body is added.
    auto* gun = gunObject->AddComponent<CountingGruntGun>(
        General::Base::BaseGunSettings{.firePoint = &firePoint->GetTransform()});
    return object.AddComponent<YellowSawGruntBody>(
        Quillfen::YellowSawGruntBodySettings{settings, rotation, gun});
}

YellowSawGruntInfo YellowRecord(float recoil = 0.0f) {
    YellowSawGruntInfo info(Testing::Enemies::Record());
    info.MovementSpeed =
        0.0f; // it stays where it is put, so its distance to the player is what the case sets
    // White here and yellow below let a case tell which of the two colours the bullets take.
    info.MuzzleColor = {1.0f, 1.0f, 1.0f, 1.0f};
    info.BodyColor = {1.0f, 0.85f, 0.25f, 1.0f};
    // Sixty over the time of four steps is a rate in shots per minute that gives one shot every
    // four steps.
    info.FireRate = 60.0f / (STEPS_PER_SHOT * STEP);
    // The default of zero keeps the gun's own shots from pushing the grunt off its place and
    // changing its distance to the player.
    info.Recoil = recoil;
    info.GunActiveRadius = ACTIVE_RADIUS;
    // The bullet values all differ, so one copied into the wrong property of the gun fails its
    // comparison.
    info.BulletDamage = 2.0f;
    info.BulletStoppingPower = 3.0f;
    info.BulletMovementSpeed = 9.0f;
    info.BulletMovementSmoothing = 0.05f;
    info.BulletTrailDuration = 0.3f;
    return info;
}

Engine::ObjectTemplate GruntBullet() {
    const Engine::ObjectTemplate bullet =
        Testing::Weapons::BulletTemplateOf<Quillfen::BaseGruntBullet>("GruntBullet", {.maxDistance = 30.0f});
    // The lambda keeps its own copy of the bullet template, because it runs after this function
    // has returned.
    return {"GruntBullet", [bullet](Engine::SceneObject& root) {
                bullet.Build(root);
                root.AddComponent<General::Animation::SpriteFade>();
            }};
}

// A yellow grunt at the origin, a player it aims at, and the grunt bullet pool.
struct YellowGruntTest : ::testing::Test {
    Testing::Weapons::WeaponWorld weapons{
        1,
        {},
        {ObjectPooling::PoolInfo(GruntBullet(), ObjectPooling::PoolType::GruntBullet, 16, "GruntBullets")}};
    const Engine::ObjectTemplate yellow = Testing::Enemies::GruntWithBody(0, MakeYellowBody);
    Engine::SceneObject* player = weapons.test.Create("Player");
    // Members are initialised in the order of declaration: the grunt needs the world and the
    // template above it, and the gun is read from the grunt's body. The cast holds because
    // MakeYellowBody fits a CountingGruntGun.
    Grunt<YellowSawGruntBody> grunt{weapons.test.world, yellow};
    CountingGruntGun* gun = static_cast<CountingGruntGun*>(grunt.body->Gun());

    YellowGruntTest() {
        Testing::Enemies::NameLayers();
        // Ten units is outside the radius of three, so a spawned grunt starts with the player out
        // of reach.
        PlayerAt({10.0f, 0.0f});
        Steps(1);
    }
    // As the spawner sends it out: the player as its target, then its record and revival.
    void Spawn(const YellowSawGruntInfo& info = YellowRecord()) {
        grunt.shell->SetTarget(&player->GetTransform());
        grunt.Spawn(info);
    }
    void PlayerAt(Vector2 position) { player->GetTransform().SetPosition(position); }
    void Steps(int count) { weapons.Steps(count); }
    void SleepAfterDeath() {
        grunt.body->OnExplosionDamage(100.0f, 0.0f, {});
        Steps(16);
        ASSERT_FALSE(grunt.body->IsAlive());
    }
};

TEST_F(YellowGruntTest, ThePlayerAtTheRadiusIsOutsideJustInsideTheTriggerIsPressedOnceAndHeld) {
    Spawn();
    // The bound is strict: a distance of exactly 3.0 is outside, while 2.99 is inside.
    PlayerAt({ACTIVE_RADIUS, 0.0f});
    Steps(8);
    EXPECT_EQ(gun->presses, 0);
    EXPECT_FALSE(grunt.body->WasTargetInActiveArea());

    PlayerAt({ACTIVE_RADIUS - 0.01f, 0.0f});
    // Eight steps are time for two shots, yet the count stays at one, so the trigger is held
    // between shots and not pressed anew.
    Steps(8);
    EXPECT_EQ(gun->presses, 1);
    EXPECT_TRUE(gun->IsTriggerPressed());

    PlayerAt({0.0f, ACTIVE_RADIUS + 1.0f});
    Steps(1);
    EXPECT_FALSE(gun->IsTriggerPressed()) << "released as the player leaves";
    PlayerAt({0.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(gun->presses, 2);
}

TEST_F(YellowGruntTest, DeathLetsGoAndARevivalNearThePlayerWaitsUntilThePlayerHasBeenOutside) {
    Spawn();
    PlayerAt({2.0f, 0.0f});
    Steps(2);
    ASSERT_TRUE(gun->IsTriggerPressed());

    grunt.body->OnExplosionDamage(100.0f, 0.0f, {});
    // The gun is inactive as soon as the damage lands, whereas the trigger is given one more step
    // to be let go.
    EXPECT_FALSE(gun->IsActive());
    Steps(1);
    EXPECT_FALSE(gun->IsTriggerPressed());
    SleepAfterDeath();

    Spawn();
    EXPECT_TRUE(gun->IsActive());
    // The player still stands at distance 2, inside the radius. Being inside is not enough for a
    // press; the player has to come in from outside after the revival.
    Steps(8);
    EXPECT_EQ(gun->presses, 1) << "the player never left";
    EXPECT_FALSE(gun->IsTriggerPressed());
    PlayerAt({ACTIVE_RADIUS + 1.0f, 0.0f});
    Steps(1);
    PlayerAt({2.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(gun->presses, 2);
    EXPECT_TRUE(gun->IsTriggerPressed());
}

TEST_F(YellowGruntTest, ARevivalDressesTheGunFromTheRecordAndTheMountTurnsToThePlayer) {
    General::Animation::SpriteFade* gunSprite = gun->Renderer()->SpriteFade();
    EXPECT_EQ(gunSprite->GetColor().a, 0.0f) << "hidden while asleep";
    const YellowSawGruntInfo info = YellowRecord(0.5f);
    Spawn(info);
    EXPECT_FLOAT_EQ(gun->FireRate(), info.FireRate);
    EXPECT_EQ(gun->Recoil(), info.Recoil);
    EXPECT_EQ(gun->BulletDamage(), info.BulletDamage);
    EXPECT_EQ(gun->BulletStoppingPower(), info.BulletStoppingPower);
    EXPECT_EQ(gun->BulletMovementSpeed(), info.BulletMovementSpeed);
    EXPECT_EQ(gun->BulletMovementSmoothing(), info.BulletMovementSmoothing);
    EXPECT_EQ(gun->TrailDuration(), info.BulletTrailDuration);
    EXPECT_EQ(gun->BulletColor(), info.BodyColor) << "bullets in the body's colour, not the muzzle's";
    EXPECT_EQ(gun->Target(), &player->GetTransform());
    EXPECT_TRUE(gun->IsActive());

    // From the origin the player is now straight up, which is 90 degrees for the gun's parent, the
    // mount.
    PlayerAt({0.0f, 2.0f});
    Steps(10);
    EXPECT_NEAR(gun->GetTransform().Parent()->Angle(), 90.0f, 0.5f);
    EXPECT_EQ(gunSprite->GetColor(), info.BodyColor) << "faded in with the body";

    grunt.body->OnExplosionDamage(100.0f, 0.0f, {});
    Steps(10);
    EXPECT_EQ(gunSprite->GetColor().a, 0.0f) << "and out with it";
    // A live grunt would turn towards 180 degrees here, so an angle still at 90 shows that aiming
    // has stopped.
    PlayerAt({-2.0f, 0.0f});
    Steps(8);
    EXPECT_NEAR(gun->GetTransform().Parent()->Angle(), 90.0f, 0.5f) << "a dying grunt aims no more";
}

TEST_F(YellowGruntTest, EveryShotPushesTheGruntByItsRecoilOnceHoweverOftenThePoolPutItToSleep) {
    // Repeated calls stand for a pool that prepares the same object more than once. If each call
    // hooked up the recoil again, a shot would push the body several times.
    grunt.shell->OnInstantiated();
    grunt.shell->OnInstantiated();
    Spawn(YellowRecord(0.5f));
    grunt.shell->SetEnabled(false); // no pursuit to steer the pushes away
    Vector2 recoil{};
    int shots = 0;
    gun->OnRecoilAdded.Subscribe([&](Vector2 push) {
        recoil = recoil + push;
        ++shots;
    });
    PlayerAt({2.0f, 0.0f});
    // Twelve steps hold three intervals of four; asking for two shots leaves room for the first
    // one to come late.
    Steps(12);
    ASSERT_GE(shots, 2);
    // The velocity must equal the sum of the reported pushes. Three shots of 0.5 along +x make
    // 1.5, and a doubled hook-up would show 3.0 here.
    EXPECT_NEAR(grunt.physics->Velocity().x, recoil.x, 1e-4f);
    EXPECT_NEAR(grunt.physics->Velocity().y, recoil.y, 1e-4f);
    EXPECT_NEAR(recoil.x, 0.5f * static_cast<float>(shots), 1e-3f) << "along the aim at the player";
}

} // namespace
