/*
 * Takes grunts from a small pool through their life: made dormant, sent out with a record, freed
 * by their body's state or by distance, taken over, and put back to sleep by a pool reset.
 * GruntPool builds the world, the pool and a player, and its SendOut makes the calls in the order
 * a spawn needs. A probe stands in for the grunt's body and notes the calls it receives, which is
 * how the tests see order and counts. Time passes only when a test runs frames, in fixed steps.
 */
#include "GruntTestSupport.h"

#include "core/ObjectPool.h"
#include "enemies/BaseSawGruntProfile.h"
#include "enemies/BlueSawGruntInfo.h"
#include "platform/routine/Routine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quillfen::BaseSawGruntInfo;
using Quillfen::BaseTransformBoundSawGrunt;
using Testing::Enemies::ShellBodyProbe;
using Testing::Enemies::STEP;

// Small on purpose, so the reset test can send out the whole pool and see it run empty.
constexpr int POOL_COUNT = 3;
constexpr auto GRUNT_POOL = ObjectPooling::PoolType::GreenSawGrunt;

// The numbers are picked for the checks: a spin-up of 0.5 seconds to 1500 is half done after 0.25,
// and a distance of 4 is 16 when squared.
BaseSawGruntInfo SpinningRecord() {
    BaseSawGruntInfo info;
    info.Score = 7.0f;
    info.Scale = 0.65f;
    info.MaxRotationSpeed = 1500.0f;
    info.TimeToReachMaxRotationSpeed = 0.5f;
    info.TimeToReachMinRotationSpeed = 2.0f;
    info.RotatesClockwise = true;
    info.MotionAmplitude = 0.8f;
    info.MotionFrequency = 3.0f;
    info.DistanceFromTargetTillMotionCurves = 4.0f;
    return info;
}

// A pool of grunts and a player to chase, as a spawner finds them.
struct GruntPool {
    // Must stay the first member. Members are initialised in the order they are declared, and the
    // player below is created through it.
    Testing::TestWorld test{STEP};
    ObjectPooling::ObjectPool* registry = nullptr;
    Engine::SceneObject* player = test.Create("Player");

    GruntPool() {
        std::vector<ObjectPooling::PoolInfo> pools;
        pools.emplace_back(Testing::Enemies::GruntTemplate(), GRUNT_POOL, POOL_COUNT, "Grunts");
        registry = test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(std::move(pools));
        // One frame runs before a test takes a member, so the pool has been through its first
        // update by then.
        test.RunFrames(1, STEP);
    }
    ObjectPooling::PoolEntity& Pool() const { return *registry->GetPoolEntity(GRUNT_POOL); }
    // Gives null when no member is free. Taking a grunt doesn't reserve it: it still reports
    // itself free until OnSpawn revives its body, so two calls in a row may give the same one.
    BaseTransformBoundSawGrunt* Take() const {
        ObjectPooling::IPoolable* member = Pool().GetSpawanable();
        return member ? member->GetSpawnableObject()->GetComponent<BaseTransformBoundSawGrunt>() : nullptr;
    }
    // Sent out as a spawner does: placed, given the player, then a record and revived.
    BaseTransformBoundSawGrunt* SendOut(Engine::Vector2 at, const BaseSawGruntInfo& info,
                                        float leash = 10.0f) {
        BaseTransformBoundSawGrunt* grunt = Take();
        if (!grunt) return nullptr;
        grunt->ClearTrails();
        grunt->SetPosition(at);
        grunt->SetTarget(&player->GetTransform());
        // The record has to be in place before OnSpawn, which revives the body with it. The spawn
        // test checks this order.
        grunt->SetInfo(info);
        // The player is both the target and the centre of the leash, so the leash measures how far
        // the grunt is from what it chases.
        grunt->SetCentralTransform(&player->GetTransform());
        grunt->SetMaxAllowedDistanceFromTransform(leash);
        grunt->OnSpawn();
        return grunt;
    }
    static ShellBodyProbe& BodyOf(const BaseTransformBoundSawGrunt& grunt) {
        // An unchecked cast, valid only because these grunts are built with a ShellBodyProbe as
        // their body.
        return *static_cast<ShellBodyProbe*>(grunt.Body());
    }
};

// Never ends by itself, so a count that stops rising shows that the routine was ended from
// outside. The counter must outlive the routine.
Engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await Engine::NextFrame{};
    }
}

} // namespace

TEST(SawGruntShell, APoolMadeGruntIsDormantFreeAndChasesNobody) {
    GruntPool pool;
    BaseTransformBoundSawGrunt* grunt = pool.Take();
    ASSERT_NE(grunt, nullptr);
    ASSERT_NE(grunt->Body(), nullptr);
    ASSERT_NE(grunt->SpinAnimation(), nullptr);
    EXPECT_EQ(grunt->GetSpawnableObject(), &grunt->Object());
    EXPECT_EQ(GruntPool::BodyOf(*grunt).instantiatedCalls, 1);
    EXPECT_EQ(grunt->Target(), nullptr);
    // Still free after being taken, because nothing has revived its body yet.
    EXPECT_TRUE(grunt->IsAvailableForSpawn());
}

TEST(SawGruntShell, ASpawnAppliesTheRecordThenRevivesTheBodyAndSpinsUpFromRest) {
    GruntPool pool;
    BaseTransformBoundSawGrunt* grunt = pool.SendOut({5.0f, 0.0f}, SpinningRecord());
    ASSERT_NE(grunt, nullptr);
    const ShellBodyProbe& body = GruntPool::BodyOf(*grunt);
    EXPECT_EQ(grunt->GetTransform().LocalScale(), (Engine::Vector2{0.65f, 0.65f}));
    EXPECT_EQ(grunt->MotionAmplitude(), 0.8f);
    EXPECT_EQ(grunt->MotionFrequency(), 3.0f);
    // Kept squared, 4 times 4, so it can be compared with a squared distance without taking a
    // root.
    EXPECT_EQ(grunt->DistanceFromTargetTillMotionCurvesSquared(), 16.0f);
    const General::Animation::WoodSawAnimation& saw = *grunt->SpinAnimation();
    EXPECT_EQ(saw.MaxRotationSpeed(), 1500.0f);
    EXPECT_EQ(saw.TimeToReachMaxSpeed(), 0.5f);
    EXPECT_EQ(saw.TimeToReachMinSpeed(), 2.0f);
    EXPECT_TRUE(saw.ClockWise());
    EXPECT_TRUE(saw.IsAnimating());
    // The body got the grunt's own copy of the record, before it was revived.
    EXPECT_EQ(body.applied, &grunt->Info());
    EXPECT_EQ(body.appliedScore, 7.0f);
    // The body noted how often it had been reset when the record arrived. Zero means the record
    // came first, and the single reset on the next line followed it.
    EXPECT_EQ(body.resetCallsWhenApplied, 0);
    EXPECT_EQ(body.resetCalls, 1);
    EXPECT_EQ(body.clearCalls, 1);
    EXPECT_FALSE(grunt->IsAvailableForSpawn());

    // Half of the 0.5 second spin-up. A steady climb from rest would reach 750 of 1500, and the
    // limits of 500 and 1000 leave room for step size while ruling out a start at full speed.
    pool.test.RunFor(0.25f, STEP);
    EXPECT_GT(saw.CurrentRotationSpeed(), 500.0f);
    EXPECT_LT(saw.CurrentRotationSpeed(), 1000.0f);
    EXPECT_LT(grunt->GetTransform().Position().x, 5.0f) << "it closes in on the player";
}

TEST(SawGruntShell, TheRecordKeepsItsColourAndOutlivesTheOneItWasCopiedFrom) {
    GruntPool pool;
    BaseTransformBoundSawGrunt* grunt = pool.Take();
    {
        Quillfen::BlueSawGruntInfo blue(SpinningRecord());
        blue.BulletTimeDuration = 3.0f;
        grunt->SetInfo(blue);
    }
    grunt->OnSpawn();
    // The cast succeeds only if that copy is still a blue record. A copy of the base part alone
    // would give null here.
    const auto* blue = dynamic_cast<const Quillfen::BlueSawGruntInfo*>(GruntPool::BodyOf(*grunt).applied);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->BulletTimeDuration, 3.0f);
    EXPECT_EQ(blue->Score, 7.0f);

    // A drawn record goes in as it is.
    Quillfen::BaseSawGruntProfileSettings settings;
    settings.score = 2.0f;
    const Quillfen::BaseSawGruntProfile profile(settings);
    grunt->SetInfo(profile.DrawRecord());
    EXPECT_EQ(grunt->Info().Score, 2.0f);
    // The grunt held a blue record before, so this shows that a new record replaces the old one's
    // type as well as its values.
    EXPECT_EQ(dynamic_cast<const Quillfen::BlueSawGruntInfo*>(&grunt->Info()), nullptr);
}

TEST(SawGruntShell, AGruntIsFreeOnlyWhenItsBodyIsNeitherAliveNorDying) {
    Testing::TestWorld test{STEP};
    Engine::SceneObject* object = test.Create("Grunt");
    Testing::Enemies::AddMover(*object, {});
    ShellBodyProbe& body = *test.Create("Body", &object->GetTransform())->AddComponent<ShellBodyProbe>();
    auto* grunt = object->AddComponent<Quillfen::BaseSawGrunt>();
    struct Case {
        bool alive;
        bool dying;
        bool free;
    };
    // The four combinations of the two flags. A body that is dying but no longer alive still keeps
    // the grunt busy, so a death sequence isn't cut short by a new spawn.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, false},
                         Case{false, true, false}}) {
        body.alive = c.alive;
        body.dying = c.dying;
        EXPECT_EQ(grunt->IsAvailableForSpawn(), c.free) << c.alive << c.dying;
    }
}

TEST(SawGruntShell, ALiveGruntOnALeashIsFreeFromItsMaximumDistanceOn) {
    struct Case {
        const char* name;
        Engine::Vector2 at;
        float leash;
        bool withCentre;
        bool free;
    };
    // Distances are compared squared: {6, 7.99} gives 99.84, just under 100, while {6, 8} gives
    // exactly 100 and already counts as free. Without a centre the results match a distance of 0,
    // which is below a leash of 10 but not below one of 0.
    for (const Case& c : {
             Case{"well inside", {3.0f, 4.0f}, 10.0f, true, false},
             Case{"just inside", {6.0f, 7.99f}, 10.0f, true, false},
             Case{"exactly at the leash", {6.0f, 8.0f}, 10.0f, true, true},
             Case{"beyond it", {0.0f, -12.0f}, 10.0f, true, true},
             Case{"no centre", {0.0f, -12.0f}, 10.0f, false, false},
             Case{"no centre, no leash", {0.0f, -12.0f}, 0.0f, false, true},
         }) {
        GruntPool pool;
        BaseTransformBoundSawGrunt* grunt = pool.SendOut({0.0f, 0.0f}, SpinningRecord(), c.leash);
        // Moved after the spawn and checked with no frame in between, so the grunt's own movement
        // can't change the distance.
        grunt->SetPosition(c.at);
        if (!c.withCentre) grunt->SetCentralTransform(nullptr);
        EXPECT_EQ(grunt->IsAvailableForSpawn(), c.free) << c.name;
    }
}

TEST(SawGruntShell, TheLeashSetOnTheTemplateIsSquaredBeforeTheFirstFrame) {
    Testing::TestWorld test{STEP};
    Engine::SceneObject* centre = test.Create("Centre");
    Engine::SceneObject* object = test.Create("Grunt");
    Testing::Enemies::AddMover(*object, {});
    // The body is alive, so only the distance can make this grunt free.
    object->AddComponent<ShellBodyProbe>()->alive = true;
    auto* grunt = object->AddComponent<BaseTransformBoundSawGrunt>(
        Quillfen::BaseTransformBoundSawGruntSettings{.grunt = {},
                                                     .centralTransform = &centre->GetTransform(),
                                                     .maxAllowedDistanceFromTransform = 5.0f});
    grunt->SetPosition({4.0f, 0.0f});
    test.RunFrames(1, STEP);
    // The leash came from the settings and not through the setter, so this shows that start-up
    // squares it as well: 5 becomes 25. At x = 4 the grunt is inside with 16, at x = 6 outside
    // with 36.
    EXPECT_EQ(grunt->MaxAllowedDistanceFromTransformSquared(), 25.0f);
    EXPECT_FALSE(grunt->IsAvailableForSpawn());
    grunt->SetPosition({6.0f, 0.0f});
    EXPECT_TRUE(grunt->IsAvailableForSpawn());
}

TEST(SawGruntShell, ATakenOverLiveGruntIsRevivedWithItsNewRecord) {
    GruntPool pool;
    BaseTransformBoundSawGrunt* grunt = pool.SendOut({0.0f, 0.0f}, SpinningRecord(), 5.0f);
    grunt->SetPosition({0.0f, 20.0f}); // strayed off its leash while alive
    BaseSawGruntInfo bigger = SpinningRecord();
    bigger.Scale = 1.1f;
    // A distance of 20 is past the leash of 5, so the grunt counts as free although it is alive.
    // The other two members are free as well, but the pool hands out this one first.
    EXPECT_EQ(pool.SendOut({8.0f, 0.0f}, bigger), grunt) << "the stray is the first free member";
    EXPECT_EQ(grunt->GetTransform().LocalScale(), (Engine::Vector2{1.1f, 1.1f}));
    EXPECT_EQ(GruntPool::BodyOf(*grunt).resetCalls, 2);
    EXPECT_EQ(GruntPool::BodyOf(*grunt).instantiatedCalls, 1) << "it was never put to sleep";
}

TEST(SawGruntShell, APoolResetPutsEveryGruntToSleepAndEndsItsRoutines) {
    GruntPool pool;
    std::vector<BaseTransformBoundSawGrunt*> grunts;
    // The furthest grunt starts about 5.4 from the player, inside the default leash of 10, so none
    // of them is free by distance.
    for (int i = 0; i < POOL_COUNT; ++i) grunts.push_back(pool.SendOut({5.0f, float(i)}, SpinningRecord()));
    ASSERT_EQ(pool.Take(), nullptr) << "every grunt is out";
    int frames = 0;
    GruntPool::BodyOf(*grunts[1]).StartRoutine(CountFrames(&frames)); // a death sequence, say
    pool.test.RunFrames(2, STEP);
    // Noted before the reset, so that frames counted afterwards would show up as a difference.
    const int countedBeforeReset = frames;

    pool.Pool().Reset();
    pool.test.RunFrames(3, STEP);
    EXPECT_EQ(frames, countedBeforeReset) << "the routine ended with the grunt's life";
    for (BaseTransformBoundSawGrunt* grunt : grunts) {
        EXPECT_TRUE(grunt->IsAvailableForSpawn());
        EXPECT_EQ(grunt->Target(), nullptr);
        // One call from when the pool made the grunt and one from the reset, which puts it back
        // into the same dormant state.
        EXPECT_EQ(GruntPool::BodyOf(*grunt).instantiatedCalls, 2);
    }
}

TEST(SawGruntShell, TrailOrderAndSpinReachTheirComponents) {
    GruntPool pool;
    BaseTransformBoundSawGrunt* grunt = pool.SendOut({5.0f, 0.0f}, SpinningRecord());
    grunt->SetTrailLayerOrder(4);
    EXPECT_EQ(GruntPool::BodyOf(*grunt).trailOrder, 4);
    // Twice the spin-up time of 0.5 seconds, so the saw is at full speed when it is told to stop.
    // The 2.5 seconds after that outlast the 2 seconds it needs to slow down.
    pool.test.RunFor(1.0f, STEP);
    grunt->SetIsSpinning(false);
    pool.test.RunFor(2.5f, STEP);
    EXPECT_FALSE(grunt->SpinAnimation()->IsAnimating()) << "spun down";
}
