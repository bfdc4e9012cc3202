/*
 * Tests how a grunt with a body and spikes is hurt, dies, sleeps and is revived, and when touching
 * the player is reported. Most tests hand damage straight to the body and read the outcome back
 * from spike health, velocity, the score counter and the manager's spike count, while the contact
 * tests let the physics do the touching. A grunt is made asleep, spawned from a record, killed,
 * and put back to sleep once its death sequence is over. It stays alive and dying together during
 * that sequence, and falling asleep clears both. Time moves in whole frames of STEP, so durations
 * in the records turn into exact frame counts.
 */
#include "GruntBodyTestSupport.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "audio/EventClipObserver.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "player/IIndicatorTarget.h"
#include "player/ShooterTestSupport.h"
#include "support/AudioTestSupport.h"

#include <memory>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Vector2;
using Quillfen::BaseSawGruntInfo;
using Testing::Enemies::Grunt;
using Testing::Enemies::Record;
using Testing::Enemies::STEP;

// Puts the pursuit target far along x, so a grunt at the origin keeps heading that way, and parks
// the craft out of reach when no contact is wanted.
constexpr float FAR = 50.0f;
// With the record's fade of 0.25 s, the frame on which the dying grunt stops.
constexpr int FADE_FRAME = 8;

using Type = General::Audio::Enums::EventClipType;

// The tone holds 8000 * 4 samples at 8000 Hz, so it lasts four seconds and is still playing when a
// test counts it right after the kill.
std::shared_ptr<const General::Audio::EventAudioClip> GruntSound(Type type) {
    auto clip = std::make_shared<General::Audio::EventAudioClip>();
    clip->SetClipType(type);
    clip->SetClips({{std::make_shared<Engine::AudioClip>("tone", 8000, 1, std::vector<float>(8000 * 4, 0.1f)),
                     "", false}});
    return clip;
}

// The manager is given a pointer to `score`, so a kill a grunt reports to it shows up in
// `score.scores` and `score.income`, while broken spikes are read from the manager itself.
struct GruntBodyTest : ::testing::Test {
    Testing::TestWorld test{STEP};
    Engine::AudioSystem audio{nullptr};
    Testing::Enemies::ScoreCounter score;
    Quillfen::GameManager* manager = nullptr;
    Engine::ObjectTemplate gruntTemplate;
    Engine::SceneObject* target = nullptr;

    void SetUp() override {
        Testing::Enemies::NameLayers();
        audio.Attach(test.world);
        test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(8)});
        Quillfen::Content::AudioContent::CreateAudioManager(test.world, {GruntSound(Type::GruntKill)});
        manager = Testing::Enemies::MakeGameManager(test.world, score);
        target = test.Create("Target");
        target->GetTransform().SetPosition({FAR, 0.0f});
    }
    // Layer names are set through static calls and do not belong to the test's world, so without
    // this they would carry over into the next test.
    void TearDown() override { Engine::PhysicsLayers::Reset(); }

    // A sleeping grunt that has had its first frame, as the pool leaves it.
    Grunt<> Make(int spikes, Vector2 position = {}) {
        // The template is kept in the fixture and replaced on each call; grunts made earlier are
        // separate instances and stay in the world.
        gruntTemplate = Testing::Enemies::GruntWithBody(spikes);
        Grunt<> grunt(test.world, gruntTemplate, position);
        Steps(1);
        return grunt;
    }
    // No frame runs between the spawn and the return. A hit given next is therefore read back
    // before movement or physics can alter the velocity, and fades and death sequences can be
    // counted from a known start.
    Grunt<> Spawned(int spikes, const BaseSawGruntInfo& info = Record()) {
        Grunt<> grunt = Make(spikes);
        grunt.Spawn(info);
        return grunt;
    }
    // The bullet is created at (100, 100), away from the action, and only its collider is passed
    // on by hand. The direction is turned into an angle where 0 points up, so {1, 0} becomes -90
    // degrees.
    Engine::Collider* Bullet(float damage, float stoppingPower, Vector2 direction = {0.0f, 1.0f}) {
        return Testing::Enemies::Bullet(test.world, damage, stoppingPower, direction);
    }
    void Steps(int count) { test.RunFrames(count, STEP); }
    // Frames until `done` holds, at most `limit`; the count includes the frame it first held on.
    template <typename Predicate> int FramesUntil(Predicate done, int limit = 200) {
        // A frame is run before the first look, so the result is at least 1 even if the condition
        // already held at the call.
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (done()) return frame;
        }
        // Running out of frames gives -1, which matches no expected frame, not even after
        // FADE_FRAME has been added to it.
        return -1;
    }
    int Playing(Type type) const {
        return Testing::PlayingCount(*General::Audio::AudioManager::Instance(), type);
    }
    float Alpha(const Quillfen::BaseSawGruntRenderer* renderer) const {
        return renderer->SpriteFade()->GetColor().a;
    }
};

// Bullet directions pass through an angle in degrees and back, so an axis that should be zero may
// hold a tiny rounding error; hence a tolerance instead of equality.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// ---- hits ------------------------------------------------------------------------

TEST_F(GruntBodyTest, ABulletHurtsOnlyTheFirstUnbrokenSpikeAndPushesTheGruntEveryTime) {
    Grunt<> grunt = Spawned(3);

    // Health is not clamped at zero: 5 - 10 leaves -5, and the surplus does not pass to the next
    // spike. The push uses the body's multiplier of 2, not the 4 that the record gives each spike,
    // so 2 * 1.5 = 3.
    grunt.body->OnGotHit(Bullet(10.0f, 1.5f, {1.0f, 0.0f}));
    EXPECT_EQ(grunt.SpikeHealth(), (std::vector<float>{-5.0f, 5.0f, 5.0f}))
        << "what the spike cannot take is lost";
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(grunt.body->Health(), 5.0f);
    ExpectNear(grunt.physics->Velocity(), {3.0f, 0.0f}, "push-back multiplier 2 times stopping power 1.5");
    EXPECT_EQ(manager->SpikesKilled(), 1.0f);

    // Cleared so that the next check sees one push alone and not the sum of two.
    grunt.physics->SetVelocity({});
    grunt.body->OnGotHit(Bullet(4.0f, 1.0f, {0.0f, -1.0f}));
    EXPECT_EQ(grunt.SpikeHealth(), (std::vector<float>{-5.0f, 1.0f, 5.0f}));
    ExpectNear(grunt.physics->Velocity(), {0.0f, -2.0f}, "a spike taking the damage does not stop the push");
    EXPECT_EQ(manager->SpikesKilled(), 1.0f);

    // The first of these takes the second spike from 1 to exactly 0, which counts as broken; only
    // then does the next bullet reach the third spike and bring it from 5 to 0.
    grunt.body->OnGotHit(Bullet(1.0f, 1.0f));
    grunt.body->OnGotHit(Bullet(5.0f, 1.0f));
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(grunt.body->Health(), 5.0f) << "the body is untouched while it has a spike";
    EXPECT_EQ(manager->SpikesKilled(), 3.0f);

    grunt.body->OnGotHit(Bullet(2.0f, 1.0f));
    EXPECT_EQ(grunt.body->Health(), 3.0f);
    EXPECT_TRUE(grunt.body->IsAlive());
    EXPECT_FALSE(grunt.body->IsDying());
    EXPECT_TRUE(score.scores.empty());

    grunt.physics->SetVelocity({});
    // A collider that carries no bullet and a null collider are both valid input for the hit
    // handler and have to be ignored.
    Engine::SceneObject* wall = test.Create("Wall");
    grunt.body->OnGotHit(wall->AddComponent<Engine::CircleCollider>(1.0f));
    grunt.body->OnGotHit(nullptr);
    EXPECT_EQ(grunt.body->Health(), 3.0f) << "only bullets hurt";
    ExpectNear(grunt.physics->Velocity(), {}, "and only bullets push");
}

TEST_F(GruntBodyTest, AreaDamageHurtsEverySpikeAndTheBodyAndItsBreaksCountForNothing) {
    Grunt<> grunt = Spawned(3);
    // One call takes 3 from each part, 5 - 3 = 2. The stopping power of 1 is passed in to show
    // that it goes unused while the body survives.
    grunt.body->OnExplosionDamage(3.0f, 1.0f, {1.0f, 0.0f});
    EXPECT_EQ(grunt.SpikeHealth(), (std::vector<float>{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(grunt.body->Health(), 2.0f) << "a blast reaches the body past its spikes";
    ExpectNear(grunt.physics->Velocity(), {}, "a blast that does not kill gives no push of its own");

    // This blast takes the spikes and the body from 2 to -1 in the same call. Spikes broken this
    // way must not reach the manager's count, unlike those broken by bullets.
    grunt.body->OnExplosionDamage(3.0f, 2.0f, {0.0f, 1.0f});
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(manager->SpikesKilled(), 0.0f);
    EXPECT_TRUE(grunt.body->IsDying());
    ExpectNear(grunt.physics->Velocity(), {0.0f, 20.0f},
               "the death push: 5 times multiplier 2 times stopping power 2");
    EXPECT_EQ(score.scores, (std::vector<float>{10.0f}));
}

// ---- death -------------------------------------------------------------------------

TEST_F(GruntBodyTest, AKillingBulletPushesSixTimesItsStoppingPowerAndTheKillIsReportedOnce) {
    // Without spikes the very first bullet reaches the body. Its 5 damage leaves exactly 0 health,
    // which is enough to kill.
    Grunt<> grunt = Spawned(0);
    Engine::Collider* collider = grunt.body->GetComponent<Engine::Collider>();
    // The hit pushes by 2 * 1 = 2 and the death adds 5 * 2 * 1 = 10, which makes 12 on a root of
    // mass 1.
    grunt.body->OnGotHit(Bullet(5.0f, 1.0f, {1.0f, 0.0f}));
    ExpectNear(grunt.physics->Velocity(), {12.0f, 0.0f}, "once for the hit, five times for the death");
    // Dying is a stage of being alive: the grunt cannot be taken from the pool again until its
    // death sequence has ended and it sleeps.
    EXPECT_TRUE(grunt.body->IsAlive());
    EXPECT_TRUE(grunt.body->IsDying());
    EXPECT_FALSE(collider->Enabled()) << "no more bullets and no more contacts";
    EXPECT_FALSE(grunt.shell->IsAvailableForSpawn());
    EXPECT_EQ(score.scores, (std::vector<float>{10.0f}));
    EXPECT_EQ(score.income, 1.0f);
    EXPECT_EQ(Playing(Type::GruntKill), 1);

    // From a standstill any further push would show. Both ways of dealing damage directly are
    // tried, since each must notice that the body is already dying.
    grunt.physics->SetVelocity({});
    grunt.body->OnExplosionDamage(5.0f, 1.0f, {1.0f, 0.0f});
    grunt.body->OnDamaged(5.0f, 1.0f, {1.0f, 0.0f});
    EXPECT_EQ(score.scores.size(), 1u) << "a second killing blow changes nothing";
    EXPECT_EQ(Playing(Type::GruntKill), 1);
    ExpectNear(grunt.physics->Velocity(), {}, "nor pushes it again");
    // Sixty frames run well past the end of the death sequence, so a second report made at the
    // stop or at the sleep would be caught too.
    Steps(60);
    EXPECT_EQ(score.scores.size(), 1u);
}

TEST_F(GruntBodyTest, ASpikeLeftOnABodyKilledByABlastStaysOnAndStillCounts) {
    BaseSawGruntInfo info = Record();
    // With 3 health on the body against 5 on each spike, a blast of 3 kills the body and leaves
    // both spikes with 2.
    info.MaxHP = 3.0f;
    Grunt<> grunt = Spawned(2, info);
    grunt.body->OnExplosionDamage(3.0f, 1.0f, {1.0f, 0.0f});
    ASSERT_TRUE(grunt.body->IsDying());
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{true, true}));

    Steps(60);
    ASSERT_FALSE(grunt.body->IsAlive());
    for (const Quillfen::BaseSawGruntSpike* spike : grunt.body->Spikes()) {
        EXPECT_EQ(spike->Parent(), &grunt.body->GetTransform()) << "it rides on the dead body";
        EXPECT_EQ(Alpha(spike->Renderer()), 1.0f) << "and is still shown";
    }
    EXPECT_EQ(Alpha(grunt.body->MainRenderer()), 0.0f);
    // The hit goes to the spike itself, as the dead body no longer takes any. Its remaining 2
    // health drops to 0, and this break counts because a bullet made it.
    grunt.body->Spikes()[1]->OnGotHit(Bullet(2.0f, 1.0f));
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->SpikesKilled(), 1.0f) << "shot off, it counts toward the shield";
}

TEST_F(GruntBodyTest, TheDyingGruntStopsAfterItsFadeAndSleepsWhenItsDeathEffectsAreOver) {
    // At 1/32 s a frame, 1.25 s is 40 frames and outlasts the fade, while 0.0625 s is 2 frames and
    // ends within it. A record holds only a pointer to its list, and the list holds pointers to
    // the templates, so these locals must outlive the grunts that use them.
    const Engine::ObjectTemplate longEffect = Testing::Enemies::DeathEffect(1.25f);
    const Engine::ObjectTemplate shortEffect = Testing::Enemies::DeathEffect(0.0625f);
    const BaseSawGruntInfo::TemplateList longList{&longEffect};
    const BaseSawGruntInfo::TemplateList shortList{&shortEffect, &shortEffect};
    const BaseSawGruntInfo::TemplateList emptyList;
    struct Case {
        const char* name;
        const BaseSawGruntInfo::TemplateList* effects;
        int sleepFrame;
    };
    // Frames of 1/32 s: the fade's step on frame 8; the sleep never on the same frame.
    for (const Case c :
         {Case{"effects of 1.25 s", &longList, 40}, Case{"effects shorter than the fade", &shortList, 9},
          Case{"an empty effect list", &emptyList, 9}, Case{"no effect list", nullptr, 9}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a new grunt, because a sleep time set by an earlier list stays with the
        // grunt and would spoil the case without a list.
        Grunt<> grunt = Spawned(0, Record(c.effects));
        grunt.shell->SetTarget(&target->GetTransform());
        // The grunt gets moving toward its target first, and the blast has no stopping power, so
        // the zero velocity checked later comes from the stop itself.
        Steps(2);
        grunt.body->OnExplosionDamage(10.0f, 0.0f, {1.0f, 0.0f});

        EXPECT_EQ(FramesUntil([&] { return grunt.shell->Target() == nullptr; }), FADE_FRAME);
        ExpectNear(grunt.physics->Velocity(), {}, "stopped with its target dropped");
        // These two checks prove that the sleep does not fall on the stopping frame. The count
        // below cannot show it, since FramesUntil runs a frame before it looks and would give 9
        // either way.
        EXPECT_TRUE(grunt.body->IsDying());
        EXPECT_FALSE(grunt.shell->IsAvailableForSpawn());

        // Counting goes on from the stop, so its frames are added: 8 + 32 = 40 for the long effect
        // and 8 + 1 = 9 for the others.
        EXPECT_EQ(FADE_FRAME + FramesUntil([&] { return !grunt.body->IsAlive(); }), c.sleepFrame);
        EXPECT_FALSE(grunt.body->IsDying());
        EXPECT_FALSE(grunt.shell->Enabled()) << "no more pursuit";
        EXPECT_FALSE(grunt.root->GetComponentInChildren<Engine::TrailRenderer>()->Enabled());
        EXPECT_TRUE(grunt.shell->IsAvailableForSpawn());
    }
}

TEST_F(GruntBodyTest, ARecordWithoutDeathEffectsLeavesTheSleepWhereTheLastListPutIt) {
    const Engine::ObjectTemplate effect = Testing::Enemies::DeathEffect(1.25f);
    const BaseSawGruntInfo::TemplateList effects{&effect};
    Grunt<> grunt = Spawned(0, Record(&effects));
    grunt.body->OnExplosionDamage(10.0f, 0.0f, {});
    EXPECT_EQ(FramesUntil([&] { return !grunt.body->IsAlive(); }), 40);

    // A null list does not reset the sleep time. The grunt keeps the 1.25 s of its first spawn and
    // sleeps after 40 frames, where one that never had a list sleeps after 9.
    grunt.Spawn(Record(nullptr));
    grunt.body->OnExplosionDamage(10.0f, 0.0f, {});
    EXPECT_EQ(FramesUntil([&] { return !grunt.body->IsAlive(); }), 40);
}

TEST_F(GruntBodyTest, DeathEffectsAreMadeOnceDressedForEverySpawnAndPlayedAtTheDeath) {
    const Engine::ObjectTemplate big = Testing::Enemies::DeathEffect(0.5f, 0.4f);
    const Engine::ObjectTemplate small = Testing::Enemies::DeathEffect(1.0f, 0.2f);
    const BaseSawGruntInfo::TemplateList effects{&big, &small};
    Grunt<> grunt = Spawned(0, Record(&effects));
    // A copy of the pointers, kept to show after the second spawn that the same effects are
    // reused.
    const std::vector<Engine::ParticleEffect*> made = grunt.body->DeathFX();
    ASSERT_EQ(made.size(), 2u);
    for (const Engine::ParticleEffect* effect : made) {
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTransform().Parent(), &grunt.body->GetTransform());
        EXPECT_FALSE(effect->IsPlaying()) << "no burst at a revival";
        EXPECT_EQ(effect->Settings().startColor, Record().DeathFXColor);
    }
    EXPECT_FLOAT_EQ(made[0]->Settings().startSize.min, 0.6f) << "the template's size times scale 1 times 1.5";
    EXPECT_FLOAT_EQ(made[0]->Settings().startSize.max, 1.2f);
    EXPECT_FLOAT_EQ(made[1]->Settings().startSize.min, 0.3f);

    grunt.body->OnExplosionDamage(10.0f, 0.0f, {});
    EXPECT_TRUE(made[0]->IsPlaying());
    EXPECT_TRUE(made[1]->IsPlaying());
    // The longer effect lasts 1 s, or 32 frames, so 40 frames are enough for the grunt to be
    // asleep before it is spawned again.
    Steps(40);
    ASSERT_FALSE(grunt.body->IsAlive());

    BaseSawGruntInfo smaller = Record(&effects);
    smaller.Scale = 0.5f;
    smaller.DeathFXColor = {1.0f, 0.25f, 0.3f, 1.0f};
    // Counted before the second spawn, since effects made anew for each spawn would pile up as
    // extra children of the body.
    const size_t children = grunt.body->GetTransform().Children().size();
    grunt.Spawn(smaller);
    EXPECT_EQ(grunt.body->DeathFX(), made) << "the same instances";
    EXPECT_EQ(grunt.body->GetTransform().Children().size(), children);
    EXPECT_EQ(made[0]->Settings().startColor, smaller.DeathFXColor);
    // The size is 0.4 * 0.5 * 1.5 = 0.3. Scaling the 0.6 left by the first spawn would give 0.45,
    // and a reused grunt would drift further with every spawn.
    EXPECT_FLOAT_EQ(made[0]->Settings().startSize.min, 0.3f)
        << "from the template's size, not the last spawn's";
    EXPECT_FLOAT_EQ(made[1]->Settings().startSize.max, 0.3f);
}

// ---- sleep and revival ---------------------------------------------------------------

TEST_F(GruntBodyTest, ASleepingGruntIsHiddenUntouchableAndStillAndARevivalDressesAndShowsIt) {
    Grunt<> grunt = Make(2);
    Engine::Collider* collider = grunt.body->GetComponent<Engine::Collider>();
    std::vector<Engine::TrailRenderer*> trails;
    grunt.root->GetComponentsInChildren(trails, true);
    ASSERT_EQ(trails.size(), 5u) << "the body's trail and two on each spike";
    EXPECT_FALSE(grunt.body->IsAlive());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(grunt.shell->Enabled());
    EXPECT_EQ(Alpha(grunt.body->MainRenderer()), 0.0f);
    for (const Engine::TrailRenderer* trail : trails) EXPECT_FALSE(trail->Emitting());
    for (const Quillfen::BaseSawGruntSpike* spike : grunt.body->Spikes())
        EXPECT_EQ(Alpha(spike->Renderer()), 0.0f);

    // The lookup goes by interface and includes sleeping parts, so it must find the body even
    // before the grunt has ever been spawned.
    const Quillfen::IIndicatorTarget* seen =
        grunt.root->GetComponentInChildren<Quillfen::IIndicatorTarget>(true);
    ASSERT_EQ(seen, grunt.body) << "what a threat indicator finds";
    EXPECT_EQ(seen->BodyColor(), (Engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "white before any record";

    const BaseSawGruntInfo info = Record();
    grunt.Spawn(info);
    grunt.shell->SetTarget(&target->GetTransform());
    EXPECT_EQ(seen->BodyColor(), info.BodyColor);
    EXPECT_TRUE(grunt.body->IsAlive());
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(grunt.shell->Enabled());
    for (const Engine::TrailRenderer* trail : trails) EXPECT_TRUE(trail->Emitting());
    EXPECT_EQ(Alpha(grunt.body->MainRenderer()), 0.0f) << "it fades in rather than popping up";
    // Eight frames finish the body's fade of 0.25 s and also the spikes' shorter one of 0.125 s,
    // so full colours can be checked on both.
    Steps(8);
    const Engine::Color shown = grunt.body->MainRenderer()->SpriteFade()->GetColor();
    EXPECT_EQ(shown, info.BodyColor);
    EXPECT_NEAR(grunt.physics->Velocity().x, info.MovementSpeed, 0.2f)
        << "the record's speed, not the template's 1";
    // The body's trail object is created before the spikes, which makes it the first one gathered.
    EXPECT_EQ(trails[0]->Time(), info.BodyTrailDuration);
    for (const Quillfen::BaseSawGruntSpike* spike : grunt.body->Spikes()) {
        EXPECT_EQ(spike->MaxHealth(), info.MaxHPPerSpike);
        EXPECT_EQ(spike->PushBackForceMultiplier(), info.PushBackMultiplierPerSpike);
        EXPECT_EQ(spike->MainTrail()->GetTransform().LocalPosition(), info.SpikeTrailLocalPositionOffset);
        EXPECT_EQ(spike->HighlightTrail()->Time(), info.SpikeTrailHighlightDuration);
        EXPECT_EQ(spike->Renderer()->SpriteFade()->GetColor(), info.SpikeColor);
        EXPECT_TRUE(spike->IsColliderActive());
    }
}

TEST_F(GruntBodyTest, ARevivalRestoresTheSpikesAndRewindsTheDeathSequence) {
    Grunt<> grunt = Spawned(2);
    // Two bullets break the two spikes and the third kills the body, so the revival has broken
    // spikes, lost health and a running death sequence to undo.
    grunt.body->OnGotHit(Bullet(5.0f, 1.0f));
    grunt.body->OnGotHit(Bullet(5.0f, 1.0f));
    grunt.body->OnGotHit(Bullet(5.0f, 1.0f));
    ASSERT_TRUE(grunt.body->IsDying());
    Steps(4); // half-way through the fade, as when its spawner takes it over

    grunt.Spawn(Record());
    EXPECT_TRUE(grunt.body->IsAlive());
    EXPECT_FALSE(grunt.body->IsDying());
    EXPECT_EQ(grunt.body->Health(), 5.0f);
    EXPECT_EQ(grunt.Unbroken(), (std::vector<bool>{true, true}));
    EXPECT_EQ(grunt.SpikeHealth(), (std::vector<float>{5.0f, 5.0f}));
    EXPECT_TRUE(grunt.body->GetComponent<Engine::Collider>()->Enabled());
    grunt.shell->SetTarget(&target->GetTransform());
    // Left running, the old sequence would drop the target 4 frames from here; waiting 8 covers
    // that moment.
    Steps(FADE_FRAME);
    EXPECT_NE(grunt.shell->Target(), nullptr) << "the old death sequence does not run on";

    grunt.body->OnExplosionDamage(10.0f, 0.0f, {});
    EXPECT_EQ(FramesUntil([&] { return grunt.shell->Target() == nullptr; }), FADE_FRAME)
        << "the next death starts its sequence from the beginning";
    // One report for each death: reviving the grunt halfway neither takes back the first nor
    // repeats it.
    EXPECT_EQ(score.scores.size(), 2u);
}

// ---- the player ----------------------------------------------------------------------

struct GruntContactTest : GruntBodyTest {
    // Stands in for the craft's spikes. It starts with SPIKES of them, and `spikesLeft` falls as
    // hits reach the craft, which makes hits countable.
    Testing::Player::FakeShield shield;
    Quillfen::CharacterShooter* craft = nullptr;

    // A craft on the player layer whose shield takes the hits, so each can be counted.
    void BuildCraft(Vector2 position) {
        Engine::SceneObject* object = test.Create("Craft");
        object->SetLayer(Testing::Enemies::PLAYER_LAYER);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::PhysicsBody>();
        object->AddComponent<Engine::CircleCollider>(0.4f);
        object->AddComponent<General::Movement::TopDownMovement>();
        object->AddComponent<General::Movement::TopDownRotation>();
        Quillfen::CharacterShooterSettings settings;
        settings.spikes = &shield;
        craft = object->AddComponent<Quillfen::CharacterShooter>(std::move(settings));
        manager->SetMainCharacter(craft);
        shield.SetIsActive(true);
        Steps(1);
    }
};

TEST_F(GruntContactTest, TouchingThePlayerReportsAHitAndLeavesTheGruntAsItWas) {
    Grunt<> grunt = Spawned(0);
    // The radii of 0.4 and 0.5 reach 0.9, so at a distance of 0.8 the two overlap. Two frames run
    // with the craft present, one of them inside BuildCraft, yet only one hit is expected.
    BuildCraft({0.8f, 0.0f});
    Steps(1);
    EXPECT_EQ(shield.spikesLeft, Testing::Player::FakeShield::SPIKES - 1) << "one hit reached the craft";
    EXPECT_TRUE(grunt.body->IsAlive());
    EXPECT_FALSE(grunt.body->IsDying());
    EXPECT_EQ(grunt.body->Health(), 5.0f);
    EXPECT_TRUE(grunt.shell->Enabled());
}

TEST_F(GruntContactTest, TouchingAnythingElseReportsNothing) {
    BuildCraft({FAR, FAR});
    Grunt<> grunt = Spawned(0);
    Grunt<> other = Spawned(0);
    // Both grunts spawn at the origin, so one is moved aside by 0.3. With radii of 0.5 they still
    // overlap, and the wall, reaching 0.8 from 0.5 away, overlaps the first grunt as well.
    other.physics->SetPosition({0.3f, 0.0f});
    Engine::SceneObject* wall = test.Create("Wall");
    wall->GetTransform().SetPosition({-0.5f, 0.0f});
    wall->AddComponent<Engine::CircleCollider>(0.3f);
    Steps(3);
    // The gap grows only if the physics pushed the grunts apart. Without this check an untouched
    // shield could just mean that nothing had met.
    EXPECT_GT(other.physics->Position().x - grunt.physics->Position().x, 0.3f) << "the grunts did touch";
    EXPECT_EQ(shield.spikesLeft, Testing::Player::FakeShield::SPIKES);
}

} // namespace
