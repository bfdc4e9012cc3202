/*
 * Fires grunt guns in a small stepped world and checks shot timing, the values given to bullets,
 * the sounds and the effect on whatever a bullet meets. A typical test builds a gun with MakeGun,
 * runs one step, presses the trigger, runs a counted number of steps and then reads the pool's
 * bullets, the recoil event or the audio manager. The guns of a test draw on one shared bullet
 * pool, so a bullet that has died can be fired again by a later gun. Craft and GruntBody are
 * simple targets that record the hits they receive. Two tests also hand contacts over directly,
 * for cases that flight alone would not reliably produce.
 */
#include "../weapons/WeaponTestSupport.h"
#include "GruntBodyTestSupport.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "audio/EventClipObserver.h"
#include "content/AudioContent.h"
#include "core/IHittable.h"
#include "effects/SpriteFade.h"
#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseGruntGun.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "player/ISawGruntBody.h"
#include "support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using General::Base::BaseBullet;
using General::Base::BaseGunSettings;
using ObjectPooling::PoolType;
using Quillfen::BaseGruntBullet;
using Quillfen::BaseGruntGun;
using Testing::Weapons::BulletTuning;
using Testing::Weapons::STEP;
using Testing::Weapons::WeaponWorld;
using Type = General::Audio::Enums::EventClipType;

// Grunt bullets fly on a layer of their own, so the craft's bullets meet them.
constexpr int GRUNT_BULLET_LAYER = 12;

// The template values the gun must replace on every shot.
constexpr BulletTuning TEMPLATE{.speed = 2.0f, .damage = 1.0f, .stoppingPower = 1.0f, .maxDistance = 6.0f};

// Builds on the common weapon test bullet and adds what a grunt bullet needs on top: its own layer
// and a SpriteFade for the body colour. The death effect is passed in by the caller, because the
// fixture keeps that template as a member.
Engine::ObjectTemplate GruntBulletTemplate(const Engine::ObjectTemplate* deathFX) {
    BulletTuning tuning = TEMPLATE;
    tuning.deathFX = deathFX;
    // Captured by value below, because the builder runs when the pool makes its bullets, long
    // after this local is gone.
    const Engine::ObjectTemplate bullet =
        Testing::Weapons::BulletTemplateOf<BaseGruntBullet>("GruntBullet", tuning);
    return {"GruntBullet", [bullet](Engine::SceneObject& root) {
                bullet.Build(root);
                root.SetLayer(GRUNT_BULLET_LAYER);
                root.AddComponent<General::Animation::SpriteFade>();
            }};
}

// A fixed target standing in for the player: a box that counts its hits.
class Craft : public Engine::Component, public General::Interface::IHittable {
public:
    // Keeps the colliders themselves rather than a count, so a test can prove both that there was
    // a single hit and that it came from the bullet's own collider.
    std::vector<Engine::Collider*> hitters;
    void OnGotHit(Engine::Collider* hitter) override { hitters.push_back(hitter); }
};

// A grunt body reduced to its health: the ordinary hit takes the bullet's
// damage, area damage its own.
class GruntBody : public Engine::Component,
                  public General::Interface::IHittable,
                  public Quillfen::ISawGruntBody {
public:
    // With hittable false the ordinary hit is ignored while area damage still counts, which lets a
    // test tell the two kinds of blow apart.
    explicit GruntBody(bool hittable) : _hittable(hittable) {}
    float health = 5.0f;
    // One entry per blow that took health, in order. From 5 health, two blows of 3 give 2 and then
    // -1, so the list shows the number, the size and the order of the blows at once.
    std::vector<float> healthAfterEachBlow;
    Engine::Vector2 blastDirection{};
    float blastStoppingPower = 0.0f;

    void OnGotHit(Engine::Collider* hitter) override {
        if (!_hittable) return;
        // The hitter has to be a bullet's collider: the damage is read from the BaseBullet on the
        // same object, with no fallback for other hitters.
        health -= hitter->Object().GetComponent<BaseBullet>()->Damage();
        healthAfterEachBlow.push_back(health);
    }
    // No movement is offered, so the body stays where it was put and a push shows up in the
    // recorded blast fields instead.
    General::Movement::TopDownMovement* Movement() const override { return nullptr; }
    // Does not look at the hittable flag, so this blow lands on a body that ignores ordinary hits.
    // Strength and direction are overwritten by a later blast, while the health list keeps
    // growing.
    void OnExplosionDamage(float damage, float stoppingPower, Engine::Vector2 direction) override {
        health -= damage;
        healthAfterEachBlow.push_back(health);
        blastStoppingPower = stoppingPower;
        blastDirection = direction;
    }

private:
    bool _hittable;
};

// The tone is 48000 samples of one channel at 48000 a second, so it lasts one second and is still
// playing when a test counts it a few steps after it started.
std::shared_ptr<const General::Audio::EventAudioClip> GunSound(Type type) {
    auto clip = std::make_shared<General::Audio::EventAudioClip>();
    clip->SetClipType(type);
    clip->SetClips({{std::make_shared<Engine::AudioClip>("tone", 48000, 1, std::vector<float>(48000, 0.25f)),
                     "", false}});
    return clip;
}

// A yellow grunt's gun firing from the origin toward +x at a player, with a
// shared grunt bullet pool and the audio manager listening.
struct GruntGunTest : ::testing::Test {
    // The order of these members matters, since they are initialised as declared: the bullet pool
    // takes the address of burst while weapons is being built, and player is created in the world
    // that weapons owns.
    const Engine::ObjectTemplate burst = Testing::Weapons::EffectTemplate("Burst");
    const Engine::ObjectTemplate flash = Testing::Weapons::EffectTemplate("Flash");
    WeaponWorld weapons;
    Engine::AudioSystem audio{nullptr};
    General::Audio::AudioManager* manager = nullptr;
    Engine::SceneObject* player = weapons.test.Create("Player");

    // The default of 16 bullets is the limit the shared pool test runs into. The audio source pool
    // is registered beside the bullets, because the manager's sounds need sources to play from.
    explicit GruntGunTest(int bullets = 16)
        : weapons(4, {},
                  {ObjectPooling::PoolInfo(GruntBulletTemplate(&burst), PoolType::GruntBullet, bullets,
                                           "GruntBullets"),
                   Quillfen::Content::AudioContent::AudioSourcePool(24)}) {
        // Grunt bullets pass through one another; otherwise shots from the same gun, or from two
        // guns, could end each other and upset the counts of living bullets.
        Engine::PhysicsLayers::SetLayerCollision(GRUNT_BULLET_LAYER, GRUNT_BULLET_LAYER, false);
        audio.Attach(weapons.test.world);
        // BulletShoot is given a clip although no test expects to hear it: a count of zero then
        // means that the sound was not asked for, not that it had no clip.
        manager = Quillfen::Content::AudioContent::CreateAudioManager(
            weapons.test.world, {GunSound(Type::BulletShoot), GunSound(Type::EnemyBulletShoot),
                                 GunSound(Type::BulletTravel), GunSound(Type::BulletHitBullet)});
        // One unit behind the origin, so distance from the player and distance from the gun differ
        // and the leash test can tell which of them is measured.
        player->GetTransform().SetPosition({-1.0f, 0.0f});
    }

    // The gun object as the yellow template carries it: its sprite, then a fire
    // point half a unit ahead along +x, aiming along +x.
    BaseGruntGun* MakeGun(float stepsPerShot, Engine::Vector2 at = {0.0f, 0.0f}) {
        // Takes the wanted interval in steps and turns it into shots a minute: 60 / (stepsPerShot
        // * STEP) gives an interval of stepsPerShot * STEP seconds. Tests that want a single shot
        // pass 1000, so that the next one falls due long after they have ended.
        const Engine::ObjectTemplate gunTemplate{
            "Gun", [this, stepsPerShot](Engine::SceneObject& root) {
                root.AddComponent<Engine::SpriteRenderer>();
                root.AddComponent<General::Animation::SpriteFade>();
                root.AddComponent<Quillfen::BaseSawGruntRenderer>();
                // The fire point is a child of the gun, so its half unit offset follows the gun
                // when a test places it elsewhere.
                Engine::SceneObject* firePoint = root.World().CreateObject("FirePoint", &root.GetTransform());
                firePoint->GetTransform().SetLocalPosition({0.5f, 0.0f});
                firePoint->GetTransform().SetAngle(-90.0f); // up along +x
                root.AddComponent<BaseGruntGun>(BaseGunSettings{.firePoint = &firePoint->GetTransform(),
                                                                .fireRate = 60.0f / (stepsPerShot * STEP),
                                                                .recoil = 0.25f,
                                                                .muzzleFlashTemplate = &flash});
            }};
        auto* gun = weapons.test.world.Instantiate(gunTemplate, at, 0.0f)->GetComponent<BaseGruntGun>();
        // The target and the active flag are set before the gun is handed out; what remains for a
        // test is to run a step and press the trigger.
        gun->SetTarget(&player->GetTransform());
        gun->SetIsActive(true);
        return gun;
    }

    // Lists the pool's members in child order, dead ones included. Tests that fire once take the
    // first entry as the bullet in flight, and can go on reading it after its death because the
    // pool keeps the object.
    std::vector<BaseGruntBullet*> Bullets() const {
        std::vector<BaseGruntBullet*> out;
        for (const Engine::Transform* pool : weapons.registry->GetTransform().Children())
            if (pool->Object().Name() == "GruntBullets")
                for (const Engine::Transform* member : pool->Children())
                    out.push_back(member->Object().GetComponent<BaseGruntBullet>());
        return out;
    }
    int AliveBullets() const {
        int alive = 0;
        for (BaseGruntBullet* bullet : Bullets()) alive += bullet->IsAlive() ? 1 : 0;
        return alive;
    }
    int Playing(Type type) const { return Testing::PlayingCount(*manager, type); }
};

TEST_F(GruntGunTest, ATargetLeavingMidIntervalMeetsTheRestOfThatIntervalOnItsReturn) {
    BaseGruntGun* gun = MakeGun(4.0f);
    // One step before the press lets the new gun start up, and keeps that step out of the count
    // taken below.
    weapons.Steps(1);
    // The steps that fired, counted from the first press.
    std::vector<int> steps;
    const uint64_t start = weapons.test.world.PhysicsStepCount();
    gun->OnRecoilAdded.Subscribe([&](Engine::Vector2) {
        // The one is added because the counter still equals the start value when the first shot
        // comes, and that shot is to be called step 1.
        steps.push_back(static_cast<int>(weapons.test.world.PhysicsStepCount() - start) + 1);
    });

    gun->OnTriggerPressed();
    weapons.Steps(3); // the first press fires at once; three of the next five steps have run
    ASSERT_EQ(steps, std::vector<int>{1});
    gun->OnTriggerReleased();
    EXPECT_FALSE(gun->IsTriggerPressed());
    EXPECT_FALSE(gun->CanShoot()) << "letting go must not rearm the gun";
    // These 20 steps bring the count to 23. A timer that ran on while the trigger was up would be
    // finished by now, and the gun would fire at once on the next press.
    weapons.Steps(20); // out of range: the timer stands still
    EXPECT_EQ(steps.size(), 1u);

    gun->OnTriggerPressed();
    // Seven steps run the count from 23 to 30: steps 24 and 25 use up the old interval, the gun
    // fires on 26, and 30 is just reached by the shot four steps later.
    weapons.Steps(7);
    // Back in range: two more steps finish the interval, the shot comes on the
    // one after, then one every four steps.
    EXPECT_EQ(steps, (std::vector<int>{1, 26, 30}));
}

TEST_F(GruntGunTest, ARateOfSixtyFiresOnceASecondWhileHeld) {
    BaseGruntGun* gun = MakeGun(1.0f);
    // Replaces the rate from the template, so this also shows that a rate changed after creation
    // is the one used.
    gun->SetFireRate(60.0f);
    weapons.Steps(1);
    int shots = 0;
    gun->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
    gun->OnTriggerPressed();
    // Ten seconds hold ten shots and not eleven: the first comes on the first step, the tenth a
    // little after nine seconds, and the eleventh would fall just past the end.
    weapons.Steps(static_cast<int>(10.0f / STEP));
    EXPECT_EQ(shots, 10);
}

TEST_F(GruntGunTest, EveryBulletWearsTheGruntsValuesNotItsTemplates) {
    BaseGruntGun* gun = MakeGun(2.0f);
    const Engine::Color body{1.0f, 0.85f, 0.25f, 1.0f};
    const Engine::Color muzzle{0.2f, 0.9f, 0.9f, 1.0f};
    const Engine::Gradient trail = Engine::Gradient::Between(body, {1.0f, 0.5f, 0.0f, 0.0f});
    gun->SetBulletColor(body);
    gun->SetMuzzleColor(muzzle);
    gun->SetTrailGradient(trail);
    gun->SetTrailDuration(0.35f);
    gun->SetBulletDamage(3.0f);
    gun->SetBulletStoppingPower(4.5f);
    gun->SetBulletMovementSpeed(6.0f);
    // Without smoothing the bullet has its full speed from the start, which the distance check at
    // the end of this test relies on.
    gun->SetBulletMovementSmoothing(0.0f);
    ASSERT_NE(gun->Renderer(), nullptr);
    EXPECT_EQ(gun->Renderer()->SpriteFade(), gun->SpriteFade());
    weapons.Steps(1);

    gun->OnTriggerPressed();
    weapons.Steps(1);
    ASSERT_EQ(AliveBullets(), 1);
    // A single bullet is alive at this point, and the pool's first member is taken to be it.
    BaseGruntBullet* bullet = Bullets()[0];
    EXPECT_EQ(bullet->CentralTransform(), &player->GetTransform());
    EXPECT_FLOAT_EQ(bullet->Damage(), 3.0f);
    EXPECT_FLOAT_EQ(bullet->StoppingPower(), 4.5f);
    EXPECT_FLOAT_EQ(bullet->Trail()->Time(), 0.35f);
    // Compared halfway along, where both colour and alpha are blended, so a trail with just one
    // matching end would not pass.
    EXPECT_EQ(bullet->Trail()->ColorGradient().Evaluate(0.5f), trail.Evaluate(0.5f));
    ASSERT_NE(bullet->SpriteFade(), nullptr);
    EXPECT_EQ(bullet->SpriteFade()->GetColor(), body);
    ASSERT_NE(bullet->DeathFX(), nullptr);
    EXPECT_EQ(bullet->DeathFX()->Settings().startColor, body) << "the muzzle colour is for the flash alone";
    EXPECT_EQ(gun->MuzzleFlash()->Settings().startColor, muzzle);

    // Measured from where the bullet is after its first step, so the 16 steps that follow are
    // whole steps of flight: 6 * 16 * STEP units.
    const Engine::Vector2 from = bullet->Movement()->Position();
    weapons.Steps(16);
    EXPECT_NEAR(bullet->Movement()->Position().x - from.x, 6.0f * 16 * STEP, 1e-3f);
}

TEST_F(GruntGunTest, BulletsAreLeashedToThePlayerNotToTheGun) {
    // Fired away from a player 1 unit behind the gun: a leash of 6 from the
    // player ends 4.5 units past the fire point.
    BaseGruntGun* gun = MakeGun(1000.0f);
    gun->SetBulletMovementSpeed(8.0f);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(1);
    BaseGruntBullet* bullet = Bullets()[0];
    // The player is at x -1 and the template's distance is 6, so the leash ends at x 5, which is
    // 4.5 from the fire point at x 0.5. One step has already run, so the checks fall one step
    // before this count and two after it; the margin absorbs rounding and the step of the shot
    // itself.
    const int stepsToLeash = static_cast<int>(4.5f / (8.0f * STEP));
    weapons.Steps(stepsToLeash - 2);
    EXPECT_TRUE(bullet->IsAlive());
    weapons.Steps(3);
    EXPECT_FALSE(bullet->IsAlive());
    EXPECT_FALSE(bullet->DeathFX()->IsPlaying()) << "a bullet out of reach vanishes silently";
    EXPECT_TRUE(bullet->IsAvailableForSpawn());
}

TEST_F(GruntGunTest, TwoGunsShareOnePoolAndSkipShotsWhenItIsEmpty) {
    BaseGruntGun* first = MakeGun(1.0f, {0.0f, 0.0f});
    BaseGruntGun* second = MakeGun(1.0f, {0.0f, 2.0f});
    // At half a unit a second the bullets stay well inside the leash for 20 steps. None returns to
    // the pool, so it really runs dry.
    for (BaseGruntGun* gun : {first, second}) gun->SetBulletMovementSpeed(0.5f); // none gets out of reach
    weapons.Steps(1);
    int shots = 0;
    for (BaseGruntGun* gun : {first, second}) {
        gun->OnRecoilAdded.Subscribe([&shots](Engine::Vector2) { ++shots; });
        gun->OnTriggerPressed();
    }
    // Two guns firing about once a step ask for more than twice the 16 bullets there are, so many
    // of these shots find the pool empty.
    weapons.Steps(20);
    EXPECT_EQ(AliveBullets(), 16);
    EXPECT_EQ(shots, 16) << "a shot without a bullet must not push the grunt";
    // Running out of bullets is an ordinary event and must leave no message in the log.
    EXPECT_TRUE(weapons.test.log.Empty());
}

TEST_F(GruntGunTest, EveryShotHasItsOwnSoundAndEveryBulletItsTravelSound) {
    BaseGruntGun* gun = MakeGun(2.0f);
    // Slow enough that the first bullet is still in flight when the sounds are counted; a dead one
    // would no longer belong in the travel count.
    gun->SetBulletMovementSpeed(1.0f);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(6); // shots on steps 1, 4, 6
    EXPECT_EQ(Playing(Type::EnemyBulletShoot), 3);
    EXPECT_EQ(Playing(Type::BulletTravel), 3);
    EXPECT_EQ(Playing(Type::BulletShoot), 0) << "the gun's own shot sound is not used";
}

TEST_F(GruntGunTest, ABulletHitsThePlayerThroughItsHitHandlerAndDies) {
    auto* craft = weapons.test.Create("Craft");
    craft->GetTransform().SetPosition({3.0f, 0.0f});
    craft->AddComponent<Engine::BoxCollider>(Engine::Vector2{1.0f, 1.0f});
    Craft* hittable = craft->AddComponent<Craft>();
    BaseGruntGun* gun = MakeGun(1000.0f);
    gun->SetBulletMovementSpeed(8.0f);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    // The box is one unit wide around x 3, so its near face is at 2.5, two units from the fire
    // point. At 8 units a second that takes a quarter of a second, and these steps leave some to
    // spare.
    weapons.Steps(16);
    BaseGruntBullet* bullet = Bullets()[0];
    // Comparing the whole list also rules out a second hit from the same bullet.
    EXPECT_EQ(hittable->hitters, std::vector<Engine::Collider*>{bullet->OwnCollider()});
    EXPECT_FALSE(bullet->IsAlive());
    EXPECT_TRUE(bullet->DeathFX()->IsPlaying());
}

TEST_F(GruntGunTest, ACraftBulletMeetingAGruntBulletKillsBothWithOneSound) {
    BaseGruntGun* gun = MakeGun(1000.0f);
    gun->SetBulletMovementSpeed(4.0f);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(1);
    BaseGruntBullet* gruntBullet = Bullets()[0];

    // A craft's bullet coming the other way along the same line.
    ObjectPooling::IPoolable* member = weapons.Pool(PoolType::BaseTransformBoundBullet)->GetSpawanable();
    auto* craftBullet = member->GetSpawnableObject()->GetComponent<BaseBullet>();
    // Position and angle are set before OnSpawn, so the bullet begins its life at this place and
    // not where it last lay in the pool.
    craftBullet->SetPosition({4.0f, 0.0f});
    craftBullet->SetRotationAngle(180.0f);
    member->OnSpawn();
    weapons.Steps(24);
    EXPECT_FALSE(craftBullet->IsAlive());
    EXPECT_FALSE(gruntBullet->IsAlive());
    // Both bullets are told of the contact and either could play the sound, so a count of two
    // would mean that they both did.
    EXPECT_EQ(Playing(Type::BulletHitBullet), 1);
}

TEST_F(GruntGunTest, BothShotsDieWhicheverHearsOfTheContactFirst) {
    // The world tells the two parties one after the other, and stops telling
    // once one has switched itself off; both orders must end both shots.
    weapons.Steps(1);
    // In the first round the grunt bullet is told first, in the second the craft's bullet is.
    for (const bool gruntHearsFirst : {true, false}) {
        ObjectPooling::IPoolable* shot = weapons.Pool(PoolType::GruntBullet)->GetSpawanable();
        auto* gruntBullet = shot->GetSpawnableObject()->GetComponent<BaseGruntBullet>();
        shot->OnSpawn();
        ObjectPooling::IPoolable* member = weapons.Pool(PoolType::BaseTransformBoundBullet)->GetSpawanable();
        auto* craftBullet = member->GetSpawnableObject()->GetComponent<BaseBullet>();
        craftBullet->SetPosition({0.0f, 5.0f}); // well apart: only the contacts below reach them
        member->OnSpawn();
        // The sound of the first round may still be playing in the second, so the check below
        // looks for one more than before and not for exactly one.
        const int soundsBefore = Playing(Type::BulletHitBullet);

        // The contact handlers are called through Engine::Component, the type by which the world
        // knows both bullets.
        Engine::Component& grunt = *gruntBullet;
        Engine::Component& craft = *craftBullet;
        const Engine::Contact toGrunt{.other = craftBullet->OwnCollider(),
                                      .ownCollider = gruntBullet->OwnCollider()};
        const Engine::Contact toCraft{.other = gruntBullet->OwnCollider(),
                                      .ownCollider = craftBullet->OwnCollider()};
        if (gruntHearsFirst) {
            grunt.OnTriggerEnter(toGrunt);
            EXPECT_TRUE(gruntBullet->IsInteractable()) << "a grunt shot dying first would spare the craft's";
        }
        // These conditions copy the world's rule that a contact is no longer passed on once either
        // party is off. Without them the second party would be told in any case, and the test
        // could not fail for the order that matters.
        if (craftBullet->IsInteractable() && gruntBullet->IsInteractable()) craft.OnTriggerEnter(toCraft);
        if (craftBullet->IsInteractable() && gruntBullet->IsInteractable()) grunt.OnTriggerEnter(toGrunt);

        EXPECT_FALSE(craftBullet->IsAlive()) << gruntHearsFirst;
        EXPECT_FALSE(gruntBullet->IsAlive()) << gruntHearsFirst;
        EXPECT_TRUE(gruntBullet->DeathFX()->IsPlaying()) << gruntHearsFirst;
        EXPECT_EQ(Playing(Type::BulletHitBullet), soundsBefore + 1) << gruntHearsFirst;
    }
}

TEST_F(GruntGunTest, AGruntBodyItReachesTakesTheHitAndThenAreaDamage) {
    // With hittable true the blows go 5, 2, -1; with false the ordinary hit is ignored and the
    // area damage alone leaves 2.
    for (const bool hittable : {true, false}) {
        auto* grunt = weapons.test.Create("Grunt");
        grunt->GetTransform().SetPosition({3.0f, 0.0f});
        grunt->AddComponent<Engine::CircleCollider>(0.5f);
        GruntBody* body = grunt->AddComponent<GruntBody>(hittable);
        BaseGruntGun* gun = MakeGun(1000.0f);
        gun->SetBulletMovementSpeed(8.0f);
        gun->SetBulletDamage(3.0f);
        gun->SetBulletStoppingPower(2.0f);
        weapons.Steps(1);
        gun->OnTriggerPressed();
        weapons.Steps(16);
        // 5 health, no spikes: the hit leaves 2 and the area damage kills.
        EXPECT_EQ(body->healthAfterEachBlow,
                  hittable ? (std::vector<float>{2.0f, -1.0f}) : std::vector<float>{2.0f})
            << "hittable: " << hittable;
        EXPECT_FLOAT_EQ(body->blastStoppingPower, 2.0f);
        // The push must follow the bullet's flight rather than the line from bullet to body. The
        // direction can still be read here although the bullet is dead by now.
        const Engine::Vector2 flight =
            Bullets()[0]->MoveDirection(); // along the aim, give or take the spread
        EXPECT_NEAR(body->blastDirection.x, flight.x, 1e-5f);
        EXPECT_NEAR(body->blastDirection.y, flight.y, 1e-5f);
        EXPECT_GT(flight.x, 0.99f);
        // Both go before the next round; otherwise the second shot would meet the old grunt at the
        // same place, and the old gun could still draw on the pool.
        weapons.test.world.Destroy(grunt);
        weapons.test.world.Destroy(&gun->Object());
    }

    // A bullet already dead (a second contact in the step it died) hurts nothing.
    auto* grunt = weapons.test.Create("Grunt");
    grunt->AddComponent<Engine::CircleCollider>(0.5f);
    GruntBody* body = grunt->AddComponent<GruntBody>(true);
    BaseGruntBullet* dead = Bullets()[0];
    ASSERT_FALSE(dead->IsAlive());
    // Handed over directly, since a dead bullet would not be given a contact by flying. An empty
    // list afterwards shows that neither the hit nor the area damage was dealt.
    static_cast<Engine::Component&>(*dead).OnTriggerEnter(
        {.other = grunt->GetComponent<Engine::Collider>(), .ownCollider = dead->OwnCollider()});
    EXPECT_TRUE(body->healthAfterEachBlow.empty());
}

TEST_F(GruntGunTest, AGruntBulletKillsWhatACraftBulletOfTheSameDamageOnlyHurts) {
    // A body of 5 health without spikes, and 3 damage a bullet: the ordinary
    // hit leaves 2, the area damage after it kills.
    Testing::Enemies::NameLayers();
    // The argument 0 asks for a body without spikes, so the bullet reaches the body and nothing
    // else takes the hit.
    const Engine::ObjectTemplate gruntTemplate = Testing::Enemies::GruntWithBody(0);
    Testing::Enemies::Grunt<> grunt(weapons.test.world, gruntTemplate, {3.0f, 0.0f});
    grunt.Spawn(Testing::Enemies::Record());
    BaseGruntGun* gun = MakeGun(1000.0f);
    gun->SetBulletMovementSpeed(8.0f);
    gun->SetBulletDamage(3.0f);
    weapons.Steps(1);
    gun->OnTriggerPressed();
    weapons.Steps(16);
    EXPECT_TRUE(grunt.body->IsDying());
    EXPECT_LE(grunt.body->Health(), 0.0f);

    // Placed off the line of fire and hit by a direct call, so the 3 damage of the ordinary hit is
    // the one blow it receives: 5 - 3 = 2.
    Testing::Enemies::Grunt<> other(weapons.test.world, gruntTemplate, {0.0f, 3.0f});
    other.Spawn(Testing::Enemies::Record());
    other.body->OnGotHit(Testing::Enemies::Bullet(weapons.test.world, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(other.body->Health(), 2.0f);
    EXPECT_FALSE(other.body->IsDying());
}

} // namespace
