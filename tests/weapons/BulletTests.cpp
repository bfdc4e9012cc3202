/*
 * Drives pooled bullets through their lives in a simulated world and checks how they fly, hit, die
 * and become free again. Tests take a member from a pool with Fire, advance the world by steps,
 * then read back the bullet, its trail or death effect, and the components placed in its path. Box
 * puts a collider in the way, and a Target or Armour on it records what reaches it. PulsingBullet
 * adds a frame-counting routine and a drawn-out death, so that live, dying and free bullets can be
 * told apart.
 */
#include "WeaponTestSupport.h"

#include "core/IDamageable.h"
#include "core/IHittable.h"
#include "core/PoolEntity.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"
#include "weapons/BaseTrailedBullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using General::Base::BaseBullet;
using General::Base::BaseTransformBoundBullet;
using ObjectPooling::PoolType;
using Testing::Weapons::BulletTuning;
using Testing::Weapons::STEP;
using Testing::Weapons::WeaponWorld;

// Unit vector for an angle in degrees, measured from +x towards +y: 0 gives (1, 0) and 90 gives
// about (0, 1).
Engine::Vector2 Heading(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// What a gun does with a bullet from its pool: place, aim, bring to life.
template <typename Bullet> Bullet* Fire(ObjectPooling::PoolEntity& pool, Engine::Vector2 at, float degrees) {
    ObjectPooling::IPoolable* member = pool.GetSpawanable();
    // A pool with no free member yields null, so a test that cannot be sure of one has to check
    // the result.
    if (!member) return nullptr;
    auto* bullet = member->GetSpawnableObject()->GetComponent<Bullet>();
    bullet->SetPosition(at);
    bullet->SetRotationAngle(degrees);
    // Spawning comes last, so the new life begins at the given place and heading and not where the
    // member's previous life ended.
    member->OnSpawn();
    return bullet;
}

// What bullets meet: a box that may be hittable, damageable, both or neither.
// A hittable one learns the blow the way the game's targets do: from the
// bullet on the hitter's object.
class Target : public Engine::Component,
               public General::Interface::IHittable,
               public General::Interface::IDamageable {
public:
    // The blow's values are copied at the moment of contact, because the bullet itself may be
    // changed or fired again before a test looks.
    struct Hit {
        Engine::Collider* hitter;
        float damage;
        float stoppingPower;
        Engine::Vector2 direction;
    };
    std::vector<Hit> hits;
    // Counts direct damage calls. It stays 0 as long as the bullet reports through OnGotHit and
    // leaves the damage to the target.
    int damaged = 0;

    void OnGotHit(Engine::Collider* hitter) override {
        const BaseBullet* bullet = hitter->Object().GetComponent<BaseBullet>();
        // A fatal assertion returns from this function, so a hitter without a bullet fails the
        // test and is never dereferenced.
        ASSERT_NE(bullet, nullptr);
        hits.push_back({hitter, bullet->Damage(), bullet->StoppingPower(), bullet->MoveDirection()});
    }
    void OnDamaged(float, float, Engine::Vector2) override { ++damaged; }
};

// Only hit points: the bullet never damages anything itself.
class Armour : public Engine::Component, public General::Interface::IDamageable {
public:
    int damaged = 0;
    void OnDamaged(float, float, Engine::Vector2) override { ++damaged; }
};

// Kind is the component that makes the box react. The default, void, adds none and leaves a bare
// collider, neither hittable nor damageable.
template <typename Kind = void>
Engine::SceneObject* Box(Testing::TestWorld& test, Engine::Vector2 at, Engine::Vector2 size = {1.0f, 1.0f}) {
    Engine::SceneObject* box = test.Create("Box");
    box->GetTransform().SetPosition(at);
    box->AddComponent<Engine::BoxCollider>(size);
    if constexpr (!std::is_void_v<Kind>) box->AddComponent<Kind>();
    return box;
}

struct BulletTest : ::testing::Test {
    // Declared before weapons, whose tuning takes its address: members are built in this order and
    // destroyed in reverse, so the template outlives the world that points to it.
    const Engine::ObjectTemplate burst = Testing::Weapons::EffectTemplate("Burst");
    WeaponWorld weapons{4, {.speed = 8.0f, .damage = 2.0f, .stoppingPower = 3.0f, .deathFX = &burst}};
    ObjectPooling::PoolEntity& plain = *weapons.Pool(PoolType::BaseBullet);
    ObjectPooling::PoolEntity& bound = *weapons.Pool(PoolType::BaseTransformBoundBullet);
};

TEST_F(BulletTest, FliesStraightAlongTheHeadingItWasGiven) {
    // The angles cover an axis, a slant, a half turn and a negative angle; -135 must give about
    // (-0.707, -0.707). A bullet from an earlier round is not free when the next is fired, so
    // another member is taken.
    for (const float degrees : {0.0f, 30.0f, 180.0f, -135.0f}) {
        auto* bullet = Fire<BaseBullet>(plain, {1.0f, 2.0f}, degrees);
        ASSERT_NE(bullet, nullptr);
        weapons.Steps(16);
        const Engine::Vector2 flown = bullet->Movement()->Position() - Engine::Vector2{1.0f, 2.0f};
        const Engine::Vector2 heading = Heading(degrees);
        // Distance is speed times time, split by the heading: at 30 degrees x grows by 0.866 and y
        // by 0.5 of 8 * 16 * STEP.
        EXPECT_NEAR(flown.x, heading.x * 8.0f * 16 * STEP, 1e-3f) << degrees;
        EXPECT_NEAR(flown.y, heading.y * 8.0f * 16 * STEP, 1e-3f) << degrees;
        EXPECT_NEAR(bullet->MoveDirection().x, heading.x, 1e-4f) << degrees;
        EXPECT_NEAR(bullet->MoveDirection().y, heading.y, 1e-4f) << degrees;
        EXPECT_TRUE(bullet->IsAlive() && bullet->IsVisible() && bullet->IsInteractable());
        EXPECT_FALSE(bullet->IsAvailableForSpawn());
    }
}

TEST_F(BulletTest, TellsWhatItHitsTheBlowAndDiesWithItsDeathEffect) {
    auto* target = Box<Target>(weapons.test, {3.0f, 0.0f})->GetComponent<Target>();
    auto* bullet = Fire<BaseBullet>(plain, {0.0f, 0.0f}, 0.0f);
    // Written after spawning, this replaces the tuned damage of 2, so the hit must report 5.
    // Stopping power is left alone and must still be the tuned 3.
    bullet->SetDamage(5.0f); // a shot's values, as the gun writes them
    weapons.Steps(16);

    // Exactly one hit, although the bullet could have gone on touching the box during the
    // remaining steps.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].hitter, bullet->OwnCollider());
    EXPECT_FLOAT_EQ(target->hits[0].damage, 5.0f);
    EXPECT_FLOAT_EQ(target->hits[0].stoppingPower, 3.0f);
    EXPECT_NEAR(target->hits[0].direction.x, 1.0f, 1e-5f);
    EXPECT_EQ(target->damaged, 0) << "the target takes its damage itself";

    EXPECT_FALSE(bullet->IsAlive());
    EXPECT_FALSE(bullet->IsVisible());
    EXPECT_FALSE(bullet->IsInteractable());
    EXPECT_FALSE(bullet->Enabled());
    EXPECT_TRUE(bullet->IsAvailableForSpawn());
    ASSERT_NE(bullet->DeathFX(), nullptr);
    EXPECT_TRUE(bullet->DeathFX()->IsPlaying());
    // Kept as a value so that the position after further steps can be compared with it.
    const Engine::Vector2 diedAt = bullet->Movement()->Position();
    // The box is centred on x = 3, so the bullet has to stop on the near side and not inside the
    // far half.
    EXPECT_LT(diedAt.x, 3.0f);
    EXPECT_NEAR(bullet->DeathFX()->GetTransform().Position().x, diedAt.x, 1e-4f)
        << "the effect plays where it died";
    weapons.Steps(4);
    EXPECT_NEAR(bullet->Movement()->Position().x, diedAt.x, 1e-5f) << "a dead bullet flew on";

    // Free at once, death effect playing or not: the pool hands it out again.
    EXPECT_EQ(Fire<BaseBullet>(plain, {0.0f, 5.0f}, 90.0f), bullet);
    EXPECT_TRUE(bullet->IsAlive() && bullet->IsVisible() && bullet->IsInteractable());
}

TEST_F(BulletTest, AnythingItTouchesKillsItButOnlyTheHittableIsTold) {
    auto* wall = Box(weapons.test, {3.0f, 0.0f});
    // Armour is damageable but not hittable, so a bullet that dealt damage by itself would show up
    // in its counter.
    auto* armour = Box<Armour>(weapons.test, {0.0f, 3.0f})->GetComponent<Armour>();
    auto* toWall = Fire<BaseBullet>(plain, {0.0f, 0.0f}, 0.0f);
    auto* toArmour = Fire<BaseBullet>(plain, {0.0f, 0.0f}, 90.0f);
    weapons.Steps(16);
    for (BaseBullet* bullet : {toWall, toArmour}) {
        EXPECT_FALSE(bullet->IsAlive());
        EXPECT_TRUE(bullet->DeathFX()->IsPlaying());
    }
    EXPECT_EQ(armour->damaged, 0);
    // The contact ends the bullet's life, not that of the object it ran into.
    EXPECT_TRUE(wall->IsAlive());
}

TEST_F(BulletTest, OfTwoContactsInOneStepOnlyTheFirstIsTold) {
    auto* first = Box<Target>(weapons.test, {3.0f, 0.0f})->GetComponent<Target>();
    // Both boxes share one place and size, so the bullet reaches them in the same step. Which is
    // reported first is left open, hence the check on the sum of hits.
    auto* second = Box<Target>(weapons.test, {3.0f, 0.0f})->GetComponent<Target>();
    Fire<BaseBullet>(plain, {0.0f, 0.0f}, 0.0f);
    weapons.Steps(16);
    EXPECT_EQ(first->hits.size() + second->hits.size(), 1u);
}

TEST(BoundBullet, VanishesSilentlyAtItsLeashLength) {
    const Engine::ObjectTemplate burst = Testing::Weapons::EffectTemplate("Burst");
    struct Case {
        const char* name;
        // An offset of (3, 4) is exactly 5 long and must be removed, so the limit itself counts as
        // out; (3, 3.99) is about 4.992 and stays. The far cases are 50 away and stay because
        // there is no centre left to measure from.
        Engine::Vector2 offset; // from the central transform; the leash is 5
        bool hasCentre;
        bool destroyCentre;
        bool removed;
    };
    const Case cases[]{
        {"exactly at the leash", {3.0f, 4.0f}, true, false, true},
        {"just inside", {3.0f, 3.99f}, true, false, false},
        {"far, without a centre", {30.0f, 40.0f}, false, false, false},
        {"far, its centre destroyed", {30.0f, 40.0f}, true, true, false},
    };
    for (const Case& c : cases) {
        // Speed 0 keeps the bullet at the distance its case sets, and a new world for each case
        // keeps centres and bullets apart.
        WeaponWorld still(2, {.speed = 0.0f, .maxDistance = 5.0f, .deathFX = &burst});
        Engine::SceneObject* centre = still.test.Create("FirePoint");
        centre->GetTransform().SetPosition({-1.0f, 1.0f});
        auto* bullet = Fire<BaseTransformBoundBullet>(*still.Pool(PoolType::BaseTransformBoundBullet),
                                                      Engine::Vector2{-1.0f, 1.0f} + c.offset, 0.0f);
        if (c.hasCentre) bullet->SetCentralTransform(&centre->GetTransform());
        // Destroyed after the bullet was given it, so the bullet has to notice that its centre is
        // gone rather than measure from a stale transform.
        if (c.destroyCentre) still.test.world.Destroy(centre);
        still.Steps(2);
        EXPECT_EQ(!bullet->IsAlive(), c.removed) << c.name;
        EXPECT_EQ(!bullet->IsVisible(), c.removed) << c.name;
        EXPECT_EQ(!bullet->IsInteractable(), c.removed) << c.name;
        EXPECT_EQ(bullet->IsAvailableForSpawn(), c.removed) << c.name;
        // Holds for the removed cases too: unlike a hit, the end of the leash plays no death
        // effect.
        EXPECT_FALSE(bullet->DeathFX()->IsPlaying()) << c.name;
    }
}

TEST_F(BulletTest, ATrailIsEmptiedAtDeathAndANewLifeStartsWithoutTheOldStreak) {
    Box(weapons.test, {3.0f, 0.0f});
    auto* bullet = Fire<BaseTransformBoundBullet>(bound, {0.0f, 0.0f}, 0.0f);
    bullet->SetCentralTransform(&weapons.test.Create("FirePoint")->GetTransform());
    Engine::TrailRenderer* trail = bullet->Trail();
    ASSERT_NE(trail, nullptr);
    // Six steps are still free flight, long enough for the trail to gather points before the box
    // ends it.
    weapons.Steps(6);
    EXPECT_GT(trail->PointCount(), 2);
    EXPECT_TRUE(trail->Enabled());
    weapons.Steps(10); // into the box
    ASSERT_FALSE(bullet->IsAlive());
    EXPECT_EQ(trail->PointCount(), 0);
    EXPECT_FALSE(trail->Enabled());

    // It must be the same member again, or the trail pointer taken earlier would say nothing about
    // the new life. Flying straight up from x = -10, it leaves points with that x alone, while a
    // leftover from the first flight would lie near x = 0 to 3.
    ASSERT_EQ(Fire<BaseTransformBoundBullet>(bound, {-10.0f, 6.0f}, 90.0f), bullet);
    EXPECT_TRUE(trail->Enabled());
    weapons.Steps(4);
    ASSERT_GT(trail->PointCount(), 0);
    for (int i = 0; i < trail->PointCount(); ++i)
        EXPECT_NEAR(trail->PointPosition(i).x, -10.0f, 1e-3f) << "a point off the new flight line";

    // A pool reset puts a live bullet back to dormant with its trail emptied.
    bound.Reset();
    EXPECT_FALSE(bullet->IsAlive() || bullet->IsVisible() || bullet->IsInteractable());
    EXPECT_EQ(trail->PointCount(), 0);
    EXPECT_TRUE(bullet->IsAvailableForSpawn());
}

// A bullet that keeps a routine going for as long as it lives, and can take a
// while over its death (dying, not yet free).
class PulsingBullet : public BaseTransformBoundBullet {
public:
    using BaseTransformBoundBullet::BaseTransformBoundBullet;
    // Grows by one each time the routine resumes, so a count that stands still across steps shows
    // that the routine has ended.
    int pulses = 0;

    void OnSpawn() override {
        BaseTransformBoundBullet::OnSpawn();
        // Started anew with each life; a routine left over from an earlier one would go on
        // counting beside it.
        StartRoutine(Pulse());
    }
    void StartDying() { SetIsDying(true); }
    void FinishDying() {
        // Death comes before the flag is cleared. A dying bullet still counts as alive, so the
        // other order would leave it looking like an ordinary live one for a moment.
        OnDeath();
        SetIsDying(false);
    }

private:
    Engine::Routine Pulse() {
        // The loop has no exit of its own, so it stops only when it is ended from outside, which
        // is what the tests look for.
        for (;;) {
            ++pulses;
            co_await Engine::NextFrame{};
        }
    }
};

TEST(BulletRoutines, EndWhenTheBulletIsFreeForItsPoolAgain) {
    enum class Way {
        Hit,
        Leash,
        PoolReset,
        DyingThenDone
    };
    for (const Way way : {Way::Hit, Way::Leash, Way::PoolReset, Way::DyingThenDone}) {
        WeaponWorld weapons(1);
        // A pool of one PulsingBullet built by hand. The pool is given the address of info, which
        // therefore has to be declared first and outlive it.
        const ObjectPooling::PoolInfo info(
            Testing::Weapons::BulletTemplateOf<PulsingBullet>("Pulsing", {.maxDistance = 2.0f}),
            PoolType::BaseTransformBoundBullet, 1, "Pulsing");
        ObjectPooling::PoolEntity pool(&info, &weapons.test.Create("Holder")->GetTransform());
        pool.Generate();
        // At 1.5 the box stands nearer than the leash of 2, so the bullet meets it first. The
        // other ways get no box.
        if (way == Way::Hit) Box(weapons.test, {1.5f, 0.0f});
        auto* bullet = Fire<PulsingBullet>(pool, {0.0f, 0.0f}, 0.0f);
        bullet->SetCentralTransform(&weapons.test.Create("FirePoint")->GetTransform());
        weapons.Steps(2);
        ASSERT_TRUE(bullet->IsAlive()) << static_cast<int>(way);

        if (way == Way::PoolReset) pool.Reset();
        if (way == Way::DyingThenDone) {
            bullet->StartDying();
            // Dying is not yet free: the routine must go on counting and the pool must not get the
            // bullet back until FinishDying.
            const int before = bullet->pulses;
            weapons.Steps(3);
            EXPECT_GT(bullet->pulses, before) << "a dying bullet's routine was cut short";
            EXPECT_FALSE(bullet->IsAvailableForSpawn());
            bullet->FinishDying();
        }
        weapons.Steps(12); // far enough for the box or the leash
        ASSERT_TRUE(bullet->IsAvailableForSpawn()) << static_cast<int>(way);
        // The count is taken once the bullet is free, so any growth over the next five steps comes
        // from a routine that outlived it.
        const int pulses = bullet->pulses;
        weapons.Steps(5);
        EXPECT_EQ(bullet->pulses, pulses)
            << "a free bullet still runs its routine, way " << static_cast<int>(way);
    }
}

TEST(BulletRoutines, ADyingBulletPassesThroughWhatItTouchesAndIsNotFree) {
    WeaponWorld weapons(1);
    const ObjectPooling::PoolInfo info(Testing::Weapons::BulletTemplateOf<PulsingBullet>("Pulsing"),
                                       PoolType::BaseTransformBoundBullet, 1, "Pulsing");
    ObjectPooling::PoolEntity pool(&info, &weapons.test.Create("Holder")->GetTransform());
    pool.Generate();
    auto* target = Box<Target>(weapons.test, {2.0f, 0.0f})->GetComponent<Target>();
    // It gets no central transform, so the leash cannot end the flight before the box is passed.
    auto* bullet = Fire<PulsingBullet>(pool, {0.0f, 0.0f}, 0.0f);
    weapons.Steps(1);
    bullet->StartDying(); // no longer steered: it drifts on
    weapons.Steps(16);    // through the box
    EXPECT_TRUE(target->hits.empty());
    EXPECT_TRUE(bullet->IsAlive());
    // The box is one unit wide around x = 2, so a position beyond 3 shows that the bullet came out
    // on the far side.
    EXPECT_GT(bullet->Movement()->Position().x, 3.0f);
    // The pool has a single member, so null here means that the dying bullet itself is being held
    // back.
    EXPECT_EQ(pool.GetSpawanable(), nullptr);
    bullet->FinishDying();
    EXPECT_EQ(pool.GetSpawanable(), bullet);
}

} // namespace
