/*
 * Checks how a gun turns a held trigger into shots: on which physics steps it fires, where its
 * bullets start and head, what an empty pool cancels, what unscaled time multiplies and which
 * sounds start. A typical test builds a world with bullet pools, makes a gun and runs one step so
 * the gun finds its pool before the press. ShotLog turns recoil events into step numbers, and
 * RecordingGun notes bullets as they are placed. A ready gun fires on the first step after the
 * press, then a period plus one step later, then once a period.
 */
#include "WeaponTestSupport.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "audio/EventClipObserver.h"
#include "content/AudioContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "support/AudioTestSupport.h"
#include "weapons/BaseTransformBoundGun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using General::Base::BaseBullet;
using General::Base::BaseGun;
using General::Base::BaseGunSettings;
using General::Base::BaseTransformBoundBullet;
using General::Base::BaseTransformBoundGun;
using ObjectPooling::PoolType;
using Testing::Weapons::STEP;
using Testing::Weapons::WeaponWorld;

// Remembers the angle (direction of flight) and damage of every bullet it places.
class RecordingGun : public BaseTransformBoundGun {
public:
    using BaseTransformBoundGun::BaseTransformBoundGun;
    // The three lists grow together, so one index means one shot in all of them until a test
    // clears one by itself. The pool hands bullets out again, so the same pointer can appear more
    // than once in bullets.
    std::vector<float> angles;
    std::vector<BaseBullet*> bullets;
    std::vector<Engine::Vector2> positions;

protected:
    void SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) override {
        // The base call gives the bullet its place and heading, so it has to come before the
        // values are read.
        BaseTransformBoundGun::SetBulletPropertiesOnSpawn(pooledBullet);
        auto* bullet = pooledBullet->GetSpawnableObject()->GetComponent<BaseBullet>();
        // Test bullets carry a rotation offset of -90, so adding 90 gets back the direction of
        // flight: a bullet flying along world -x has an angle of 90 and is noted as 180.
        angles.push_back(bullet->Rotation()->Angle() + 90.0f);
        bullets.push_back(bullet);
        positions.push_back(bullet->Movement()->Position());
    }
};

// Which physics steps, counted from the press, fired a shot.
struct ShotLog {
    std::vector<int> steps;
    std::vector<Engine::Vector2> recoils;
    int shakes = 0;
    uint64_t pressedAt = 0;

    // The handlers keep the address of this log, so it must not be copied or moved afterwards and
    // must live as long as the gun can still fire. The shake values expected here are the ones
    // Tuning sets.
    void Listen(BaseGun& gun, Engine::Runtime& world) {
        gun.OnRecoilAdded.Subscribe([this, &world](Engine::Vector2 impulse) {
            // The count does not yet include the running step, so a shot in the first step after
            // the press sees a difference of 0 and is noted as 1.
            steps.push_back(static_cast<int>(world.PhysicsStepCount() - pressedAt) + 1);
            recoils.push_back(impulse);
        });
        gun.OnCameraShake.Subscribe([this](float intensity, float time) {
            EXPECT_FLOAT_EQ(intensity, 0.4f);
            EXPECT_FLOAT_EQ(time, 0.1f);
            ++shakes;
        });
    }
    // Taking the count anew lets a second press be measured from its own moment. Steps already
    // noted stay until the test clears them.
    void Press(BaseGun& gun, Engine::Runtime& world) {
        pressedAt = world.PhysicsStepCount();
        gun.OnTriggerPressed();
    }
};

// The rate is in shots a minute, so a period lasts 60 / rate seconds, and a rate of 60 / (n *
// STEP) asks for a shot every n physics steps. MakeGun fills in the fire point.
BaseGunSettings Tuning(float fireRate) {
    return {.fireRate = fireRate, .recoil = 0.5f, .cameraShakeIntensity = 0.4f, .cameraShakeTime = 0.1f};
}

TEST(GunCadence, ShotsFollowTheTickerInWholePhysicsSteps) {
    struct Case {
        float stepsPerShot; // the shot period in physics steps
        std::vector<int> expected;
    };
    // The second shot comes after the rounded-up period plus one step. For 1.5 the period becomes
    // 2: 1, then 1 + 2 + 1 = 4, then 6, 8 and 10. Time left over from a period is not carried on;
    // if it were, some of the later gaps would be a single step.
    const std::vector<Case> cases{
        {2.0f, {1, 4, 6, 8, 10}}, // the second shot one step late, then every period
        {3.0f, {1, 5, 8, 11}},    //
        {1.5f, {1, 4, 6, 8, 10}}, // a period between steps rounds up
        {0.5f, {1, 3, 4, 5, 6}},  // faster than the step: one a step after the second
        {1.0f, {1, 3, 4, 5, 6}},  //
    };
    for (const Case& c : cases) {
        WeaponWorld weapons;
        auto* gun = weapons.MakeGun<BaseGun>(Tuning(60.0f / (c.stepsPerShot * STEP)));
        gun->SetIsActive(true);
        weapons.Steps(1); // the pool is looked up before the first frame
        ShotLog log;
        log.Listen(*gun, weapons.test.world);
        log.Press(*gun, weapons.test.world);
        // Stopping right at the last expected step means that a shot too many or too few up to
        // there shows in the list.
        weapons.Steps(c.expected.back());
        EXPECT_EQ(log.steps, c.expected) << c.stepsPerShot << " steps a shot";
        EXPECT_EQ(log.shakes, static_cast<int>(c.expected.size()));
        // Plain bullets have no distance limit and the default pool holds 32, so the five at most
        // that were fired are still in flight, one for each shot.
        EXPECT_EQ(weapons.AliveCount<BaseBullet>(PoolType::BaseBullet), static_cast<int>(c.expected.size()));
    }
}

TEST(GunCadence, ReleaseRestartsThePatternAndAnInactiveGunStandsStill) {
    WeaponWorld weapons;
    auto* gun = weapons.MakeGun<BaseGun>(Tuning(60.0f / (3 * STEP)));
    weapons.Steps(1);
    ShotLog log;
    log.Listen(*gun, weapons.test.world);

    log.Press(*gun, weapons.test.world);
    weapons.Steps(6);
    EXPECT_TRUE(log.steps.empty()) << "an inactive gun fired";
    EXPECT_FLOAT_EQ(gun->ShootTicker().TimePassed(), 0.0f);

    // No new press is needed: the trigger is still held from before, and the gun starts firing
    // once it is active.
    gun->SetIsActive(true);
    weapons.Steps(3); // shot, then the ticker counts
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_FALSE(gun->CanShoot());
    // Releasing clears both the ticker and the wait, so the next press fires at once instead of
    // serving out the old period. The pattern then starts afresh: 1, then 1 + 3 + 1 = 5, then 8.
    gun->OnTriggerReleased();
    EXPECT_TRUE(gun->CanShoot());
    EXPECT_FLOAT_EQ(gun->ShootTicker().TimePassed(), 0.0f);
    log.steps.clear();
    log.Press(*gun, weapons.test.world); // at once, between two steps
    weapons.Steps(8);
    EXPECT_EQ(log.steps, (std::vector<int>{1, 5, 8}));

    gun->OnTriggerReleased();
    // A held trigger would fire next on step 11, which lies within these four steps (9 to 12), so
    // a gun that missed the release would add a fourth entry.
    weapons.Steps(4);
    EXPECT_EQ(log.steps.size(), 3u) << "a released gun fired";
}

TEST(GunCadence, ARateOfZeroOrBelowHoldsFireUntilARateIsGiven) {
    // Plain division would give -600 a period of -0.1 seconds, which a timer could take for
    // already over. Both rates must count as an endless period instead.
    for (const float rate : {0.0f, -600.0f}) {
        WeaponWorld weapons;
        auto* gun = weapons.MakeGun<BaseGun>(Tuning(rate));
        gun->SetIsActive(true);
        weapons.Steps(1);
        ShotLog log;
        log.Listen(*gun, weapons.test.world);
        log.Press(*gun, weapons.test.world);
        weapons.Steps(20);
        EXPECT_TRUE(log.steps.empty()) << "a rate of " << rate << " fired";
        EXPECT_TRUE(std::isinf(gun->BurstDuration()));

        // Held all along, the gun has waited longer than any period: its timer
        // runs out on the next step and it fires on the one after.
        gun->SetFireRate(60.0f / (2 * STEP));
        weapons.Steps(4);
        // Twenty steps have passed since the press, so the timer runs out on 21 and the first shot
        // comes on 22. The next follows one period of two steps later, on 24, without the extra
        // step that a fresh press brings.
        EXPECT_EQ(log.steps, (std::vector<int>{22, 24})) << rate;
    }
}

// Sets the gun's tuning from its own creation step, which runs before the
// gun's own (parents are made first), as a craft might.
class EarlyTuner : public Engine::Component {
public:
    // The gun is a child added after this component, so finding it here relies on the template
    // having built the whole tree before this runs.
    void Awake() override {
        Object().GetComponentInChildren<BaseGun>()->SetDefaultParameters(60.0f / (2 * STEP), 0.5f, 4.0f);
    }
};

TEST(GunCadence, TuningGivenBeforeTheGunIsSetUpKeepsTheCadence) {
    WeaponWorld weapons;
    const Engine::ObjectTemplate craft{
        "Craft", [](Engine::SceneObject& root) {
            root.AddComponent<EarlyTuner>();
            // A rate of 0 would hold fire, so the shots below show that the gun's own set-up did
            // not put these settings back over the tuner's rate.
            root.World().CreateObject("Gun", &root.GetTransform())->AddComponent<BaseGun>(Tuning(0.0f));
        }};
    auto* gun = weapons.test.world.Instantiate(craft)->GetComponentInChildren<BaseGun>();
    EXPECT_FLOAT_EQ(gun->InitialFireRate(), 60.0f / (2 * STEP));
    gun->SetIsActive(true);
    weapons.Steps(1);
    ShotLog log;
    log.Listen(*gun, weapons.test.world);
    log.Press(*gun, weapons.test.world);
    weapons.Steps(8);
    EXPECT_EQ(log.steps, (std::vector<int>{1, 4, 6, 8}));
}

TEST(GunShot, PlacesAimsAndSpreadsEachBulletFromItsFirePointOrAimHolder) {
    // Short-lived bullets, so a gun firing every step keeps the pool turning.
    WeaponWorld weapons(8, {.maxDistance = 0.5f});
    // The period is one step and the fire point sits 1 ahead of the gun. Turned by 90 degrees, the
    // offset (0, 1) becomes (-1, 0), so a bullet starts at (3 - 1, -2) = (2, -2).
    auto* gun = weapons.MakeGun<RecordingGun>(Tuning(60.0f / STEP), {0.0f, 1.0f});
    gun->GetTransform().SetPosition({3.0f, -2.0f});
    gun->GetTransform().SetAngle(90.0f); // the fire point's up is world -x: 180 degrees
    gun->SetIsActive(true);
    weapons.Steps(1);
    ShotLog log;
    log.Listen(*gun, weapons.test.world);
    gun->OnTriggerPressed();
    weapons.Steps(1);
    ASSERT_EQ(gun->bullets.size(), 1u);
    EXPECT_NEAR(gun->positions[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(gun->positions[0].y, -2.0f, 1e-5f);
    EXPECT_NEAR(log.recoils[0].x, -0.5f, 1e-5f); // recoil x the fire point's up
    EXPECT_NEAR(log.recoils[0].y, 0.0f, 1e-5f);
    // The cast relies on this gun drawing from the transform-bound pool, not the plain one.
    auto* bound = static_cast<BaseTransformBoundBullet*>(gun->bullets[0]);
    EXPECT_EQ(bound->CentralTransform(), gun->FirePoint());
    EXPECT_FALSE(bound->Movement()->UsingUnscaledTime());

    // Runs the gun and tells whether every whole degree from low to high came up. From 175 to 184
    // there are 184 - 175 + 1 = 10 flags, and hundreds of shots to set them, so that a gap points
    // to a wrong range rather than to chance.
    const auto spreadSeen = [&](float low, float high) {
        gun->angles.clear();
        weapons.Steps(400);
        std::vector<int> seen(static_cast<size_t>(high - low + 1), 0);
        for (float angle : gun->angles) {
            const float whole = std::round(angle);
            EXPECT_NEAR(angle, whole, 1e-3f);
            EXPECT_GE(whole, low);
            EXPECT_LE(whole, high);
            // The expectations above do not stop the test, so an angle out of range must be kept
            // from indexing outside the flags.
            if (whole >= low && whole <= high) seen[static_cast<size_t>(whole - low)] = 1;
        }
        EXPECT_GT(gun->angles.size(), 300u) << "the pool ran dry";
        return seen == std::vector<int>(seen.size(), 1);
    };
    EXPECT_TRUE(spreadSeen(175.0f, 184.0f)) << "not every spread from -5 to +4 came up";

    Engine::SceneObject* holder = weapons.test.Create("Craft");
    holder->GetTransform().SetAngle(-30.0f); // up at 60 degrees
    // The aim now comes from the holder, at 60 degrees, and the spread of -5 to +4 makes that 55
    // to 64. The gun itself still points at 180, so angles near that would mean the holder was
    // ignored.
    gun->SetAimDirectionHolder(&holder->GetTransform());
    EXPECT_TRUE(spreadSeen(55.0f, 64.0f));
    weapons.test.world.Destroy(holder);
    EXPECT_EQ(gun->AimDirectionHolder(), nullptr);
    EXPECT_TRUE(spreadSeen(175.0f, 184.0f))
        << "a destroyed aim holder must give the aim back to the fire point";
}

TEST(GunShot, AnEmptyPoolSkipsTheShotWithItsRecoilShakeAndEffects) {
    WeaponWorld weapons(1);
    const Engine::ObjectTemplate flashTemplate = Testing::Weapons::EffectTemplate("Flash");
    BaseGunSettings settings = Tuning(60.0f / STEP);
    // The settings hold just the template's address, so the template is a named local that stays
    // alive while the gun fires.
    settings.muzzleFlashTemplate = &flashTemplate;
    auto* gun = weapons.MakeGun<BaseGun>(settings);
    gun->SetIsActive(true);
    weapons.Steps(1);
    ShotLog log;
    log.Listen(*gun, weapons.test.world);
    log.Press(*gun, weapons.test.world);
    weapons.Steps(10);
    EXPECT_EQ(log.steps, std::vector<int>{1}); // the one plain bullet flies on and never frees
    EXPECT_EQ(log.shakes, 1);
    ASSERT_NE(gun->MuzzleFlash(), nullptr);
    // The flash starts with the shot on step 1 and plays on. The gun keeps trying at a period of
    // one step, so a restart by a skipped shot would leave this time close to 0.
    EXPECT_GT(gun->MuzzleFlash()->PlaybackTime(), 8 * STEP) << "a skipped shot restarted the muzzle flash";
    EXPECT_TRUE(weapons.test.log.Empty());

    // A gun whose pool type has no pool never fires, silently.
    Testing::TestWorld bare{STEP};
    auto* lonely = bare.Create("Gun")->AddComponent<BaseGun>(Tuning(60.0f / STEP));
    lonely->SetIsActive(true);
    int shots = 0;
    lonely->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
    lonely->OnTriggerPressed();
    bare.RunFrames(5, STEP);
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(bare.log.Empty());
}

TEST(GunModes, UnscaledTimeMultipliesRateDamageAndStoppingPowerAndKeepsTheTickerTime) {
    WeaponWorld weapons(8, {.damage = 2.0f, .stoppingPower = 3.0f, .maxDistance = 0.5f});
    auto* gun = weapons.MakeGun<RecordingGun>(Tuning(120.0f));
    gun->SetIsActive(true);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(4); // one shot, then the ticker counts
    const float elapsed = gun->ShootTicker().TimePassed();
    EXPECT_GT(elapsed, 0.0f);

    // The factor here is 400: a rate of 120 becomes 48000, damage 2 becomes 800 and stopping power
    // 3 becomes 1200. The ticker gets the shorter period but keeps the time it has already
    // counted.
    gun->SetUsingUnscaledTime(true);
    EXPECT_FLOAT_EQ(gun->FireRate(), 48000.0f);
    EXPECT_FLOAT_EQ(gun->ShootTicker().Duration(), 60.0f / 48000.0f);
    EXPECT_FLOAT_EQ(gun->ShootTicker().TimePassed(), elapsed);
    EXPECT_FLOAT_EQ(gun->InitialFireRate(), 120.0f);
    // Bullets reused many times keep being multiplied from the tuned values,
    // also after a transform-bound bullet's own late set-up.
    gun->bullets.clear();
    weapons.Steps(40);
    // The pool has eight such bullets, so more than 16 shots mean that at least one was placed
    // three times. Multiplying an already multiplied damage would then show as 800 * 400 = 320000.
    ASSERT_GT(gun->bullets.size(), 16u);
    for (BaseBullet* bullet : gun->bullets) {
        EXPECT_FLOAT_EQ(bullet->Damage(), 800.0f);
        EXPECT_FLOAT_EQ(bullet->StoppingPower(), 1200.0f);
        EXPECT_FLOAT_EQ(bullet->InitialDamage(), 2.0f);
        EXPECT_TRUE(bullet->Movement()->UsingUnscaledTime());
    }

    // Leaving the mode brings back the tuned rate, with a period of 60 / 120 = 0.5 seconds. The
    // list is cleared so that the checks below see a bullet placed after the switch.
    gun->SetUsingUnscaledTime(false);
    EXPECT_FLOAT_EQ(gun->FireRate(), 120.0f);
    EXPECT_FLOAT_EQ(gun->ShootTicker().Duration(), 0.5f);
    gun->bullets.clear();
    weapons.Steps(40);
    ASSERT_FALSE(gun->bullets.empty());
    EXPECT_FLOAT_EQ(gun->bullets.back()->Damage(), 2.0f);
    EXPECT_FALSE(gun->bullets.back()->Movement()->UsingUnscaledTime());

    // The third value is the factor for unscaled time, so the rate below is 600 * 10 = 6000 and no
    // longer uses 400.
    gun->SetDefaultParameters(600.0f, 0.2f, 10.0f);
    EXPECT_FLOAT_EQ(gun->InitialFireRate(), 600.0f);
    EXPECT_FLOAT_EQ(gun->InitialRecoil(), 0.2f);
    gun->SetUsingUnscaledTime(true);
    EXPECT_FLOAT_EQ(gun->FireRate(), 6000.0f);
    // A rate set directly is taken as it is, even in unscaled time: 60 / 30 = 2 seconds, without
    // the factor of 10. The initial rate stays as tuned.
    gun->SetFireRate(30.0f);
    EXPECT_FLOAT_EQ(gun->ShootTicker().Duration(), 2.0f);
    EXPECT_FLOAT_EQ(gun->InitialFireRate(), 600.0f);
}

// Guns and bullets with the audio manager and a few outputs.
struct GunSoundTest : ::testing::Test {
    using Type = General::Audio::Enums::EventClipType;
    // Members are made in this order and destroyed in reverse, so the world and its pools exist
    // before the audio system attaches and outlast it.
    WeaponWorld weapons{8, {.maxDistance = 0.5f}, {Quillfen::Content::AudioContent::AudioSourcePool(12)}};
    Engine::AudioSystem audio{nullptr};
    General::Audio::AudioManager* manager = nullptr;

    GunSoundTest() {
        audio.Attach(weapons.test.world);
        manager = Quillfen::Content::AudioContent::CreateAudioManager(
            weapons.test.world,
            {Asset(Type::BulletShoot), Asset(Type::BulletTravel), Asset(Type::PlayerHit, 2.5f * STEP)});
    }
    // Makes a mono clip at 48000 samples a second, so the length decides how long an output stays
    // busy. The default of one second keeps sounds playing until the tests count them.
    static std::shared_ptr<const General::Audio::EventAudioClip> Asset(Type type, float seconds = 1.0f) {
        auto clip = std::make_shared<General::Audio::EventAudioClip>();
        clip->SetClipType(type);
        const auto samples = static_cast<size_t>(48000 * seconds);
        clip->SetClips(
            {{std::make_shared<Engine::AudioClip>("tone", 48000, 1, std::vector<float>(samples, 0.25f)), "",
              false}});
        return clip;
    }
    int Playing(Type type) const { return Testing::PlayingCount(*manager, type); }
};

TEST_F(GunSoundTest, OneShotSoundPerPressAndATravelSoundPerBullet) {
    auto* gun = weapons.MakeGun<BaseTransformBoundGun>(Tuning(60.0f / (2 * STEP)));
    gun->SetIsActive(true);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(6); // shots on steps 1, 4, 6
    // The shot sound belongs to the press and the travel sound to the bullet, so three shots under
    // one press give one and three.
    EXPECT_EQ(Playing(Type::BulletShoot), 1);
    EXPECT_EQ(Playing(Type::BulletTravel), 3);
    gun->OnTriggerReleased();
    gun->OnTriggerPressed();
    weapons.Steps(1);
    EXPECT_EQ(Playing(Type::BulletShoot), 2) << "a new press starts its own shot sound";
    EXPECT_EQ(Playing(Type::BulletTravel), 4);
}

TEST_F(GunSoundTest, AShotFindingNoFreeOutputIsSilentAndTheNextShotTriesAgain) {
    // The step for the pool lookup and the step of the first shot make 2, less than 2.5, so that
    // shot still finds every output taken. The second shot, on step 5 after the press, comes after
    // they have finished.
    for (int i = 0; i < 12; ++i) manager->Play(Type::PlayerHit); // every output busy for 2.5 steps
    ASSERT_EQ(Playing(Type::PlayerHit), 12);
    auto* gun = weapons.MakeGun<BaseTransformBoundGun>(Tuning(60.0f / (3 * STEP)));
    gun->SetIsActive(true);
    int shots = 0;
    gun->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
    gun->OnTriggerPressed();
    weapons.Steps(1); // the first shot, in silence
    ASSERT_EQ(shots, 1);
    EXPECT_EQ(Playing(Type::BulletShoot), 0);
    weapons.Steps(4); // the second, with outputs free again
    ASSERT_EQ(shots, 2);
    EXPECT_EQ(Playing(Type::BulletShoot), 1);
    // The third shot falls on step 8 and starts no sound, since the second one already gave this
    // press its own. A failed start does not use up that one sound.
    weapons.Steps(3);
    ASSERT_EQ(shots, 3);
    EXPECT_EQ(Playing(Type::BulletShoot), 1) << "one shot sound a press";
}

} // namespace
