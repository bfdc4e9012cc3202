/*
 * Pins down when a spawner takes a grunt from its pool, where it puts it, which record it gives it
 * and when the grunt wakes. With frames of 1/32 s and a delay of P frames, takes fall in frames P
 * + 1, 2P + 1 and so on, and each grunt is revived three frames after its take; the frame numbers
 * in the tests follow from these two rules. Most tests use probe bodies that count calls, and the
 * last uses a real grunt body. Each SpawnWorld has to be gone before the next is made, which is
 * why worlds sit inside loops and blocks.
 */
#include "SpawnTestSupport.h"

#include "enemies/GruntBodyTestSupport.h"

#include "enemies/BlueSawGruntInfo.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntInfo.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntInfo.h"
#include "enemies/YellowSawGruntProfile.h"
#include "spawning/ColourSawGruntSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using namespace Testing::Spawning;
using Quillfen::BaseSawGruntSpawner;
using Quillfen::GreenSawSpawner;

using Frames = std::vector<int>;

// The table gives the take frames and the revivals are worked out from them. At half speed a frame
// adds only 1/64 s to the wait, so 1 s needs 64 frames and the take comes in frame 65; the next,
// in 129, is past the end of the watch.
TEST(SpawnerCadence, SpawnsComeOnTheFirstFrameAtOrPastTheDelayAndReviveThreeFramesLater) {
    struct Case {
        float delay;
        float timeScale;
        Frames takes;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {33, 65, 97}},
        {0.75f, 1.0f, {25, 49, 73, 97}},
        {0.5f, 1.0f, {17, 33, 49, 65, 81, 97}},
        {1.0f, 0.5f, {65}}, // slow motion: twice as long in real time
    };
    for (const Case& c : cases) {
        SpawnWorld world;
        world.test.world.GetClock().timeScale = c.timeScale;
        world.Make<GreenSawSpawner>(world.Settings(c.delay))->SetCanSpawn(true);
        const SpawnWorld::Timeline timeline = world.Watch(PoolType::GreenSawGrunt, 100);
        EXPECT_EQ(timeline.takes, c.takes) << c.delay << " s at scale " << c.timeScale;
        Frames revivals;
        // The three frames are real frames whatever the time scale: 65 gives 68 in slow motion
        // too. The bound is inclusive because a take in frame 97 wakes its grunt in frame 100, the
        // last one watched.
        for (int take : c.takes)
            if (take + 3 <= 100) revivals.push_back(take + 3);
        EXPECT_EQ(timeline.revivals, revivals) << c.delay << " s at scale " << c.timeScale;
    }
}

TEST(SpawnerCadence, StoppingPausesTheWaitAndLetsASpawnUnderWayFinish) {
    SpawnWorld world;
    auto* spawner = world.Make<GreenSawSpawner>(world.Settings(1.0f));
    EXPECT_FALSE(spawner->CanSpawn()) << "idle until allowed";
    // Far longer than the delay, so this would show a spawner that runs without leave. The wait
    // does not build up in this time either, or the resumed count below would come out shorter.
    world.Frames(50);
    EXPECT_EQ(world.Takes(PoolType::GreenSawGrunt), 0);

    spawner->SetCanSpawn(true);
    world.Frames(16);
    spawner->SetCanSpawn(false);
    EXPECT_TRUE(world.Watch(PoolType::GreenSawGrunt, 100).takes.empty());
    spawner->SetCanSpawn(true);
    // 16 frames were waited before the stop and 17 come after it, together the usual 33. The 100
    // frames between do not count.
    const SpawnWorld::Timeline resumed = world.Watch(PoolType::GreenSawGrunt, 17);
    EXPECT_EQ(resumed.takes, Frames{17}) << "the wait goes on from where it stopped";

    // Stopping only holds back new takes. The grunt already taken still wakes on its third frame.
    spawner->SetCanSpawn(false); // in the frame the grunt was taken
    EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 5).revivals, Frames{3});
}

// Every delay is changed 16 frames into a wait of 1 s. A delay that is ignored leaves the first
// take at frame 33; one that is accepted starts again from 0, so 2 s gives 16 + 65 = 81 and 0.25 s
// gives 16 + 9 = 25.
TEST(SpawnerCadence, ANewDelayRestartsTheWaitAndOneOfZeroOrBelowIsIgnored) {
    struct Case {
        float newDelay;
        int firstTake; // counted from the start, the delay given after 16 frames of a 1 s wait
        float delayAfter;
    };
    const Case cases[] = {{0.0f, 33, 1.0f},
                          {-1.0f, 33, 1.0f},
                          {std::nanf(""), 33, 1.0f},
                          {2.0f, 16 + 65, 2.0f},
                          {0.25f, 16 + 9, 0.25f}};
    for (const Case& c : cases) {
        SpawnWorld world;
        auto* spawner = world.Make<GreenSawSpawner>(world.Settings(1.0f));
        spawner->SetCanSpawn(true);
        world.Frames(16);
        spawner->SetSpawnDelay(c.newDelay);
        EXPECT_FLOAT_EQ(spawner->SpawnDelay(), c.delayAfter) << c.newDelay;
        const SpawnWorld::Timeline timeline = world.Watch(PoolType::GreenSawGrunt, 80);
        // An assert, because the next line reads the first element.
        ASSERT_FALSE(timeline.takes.empty()) << c.newDelay;
        EXPECT_EQ(16 + timeline.takes[0], c.firstTake) << c.newDelay;
    }
}

TEST(SpawnerCadence, ASpawnerMadeWithADelayOfZeroOrBelowSaysSoAndKeepsTheDefault) {
    for (const float delay : {0.0f, -2.0f, std::nanf("")}) {
        // 40 grunts, so that a spawn every frame would show as a long list of takes and not be
        // hidden by an empty pool.
        SpawnWorld world(40);
        auto* spawner = world.Make<GreenSawSpawner>(world.Settings(delay));
        EXPECT_FLOAT_EQ(spawner->SpawnDelay(), 1.0f) << delay;
        EXPECT_EQ(world.test.log.CountContaining("is not above 0"), 1) << delay;
        spawner->SetCanSpawn(true);
        EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 100).takes, (Frames{33, 65, 97}))
            << "a grunt a second, not one every frame: " << delay;
    }
}

TEST(SpawnerPlacement, EveryGruntIsSentOutOnTheCircleToChaseThePlayer) {
    {
        // One grunt for each of the 40 spawns, so none is used twice and every position can still
        // be read at the end.
        SpawnWorld world(40);
        auto settings = world.Settings(FRAME * 4);
        settings.spawner.target = nullptr; // standing still where it was placed
        world.Make<GreenSawSpawner>(settings)->SetCanSpawn(true);
        // The delay is 4 frames, so the 40th take is in frame 161 and its revival in frame 164,
        // the last one run.
        world.Frames(40 * 4 + 4);
        ASSERT_EQ(world.Revivals(PoolType::GreenSawGrunt), 40);
        const Engine::Vector2 centre = world.centre->GetTransform().Position();
        int quadrants[4] = {};
        for (auto* grunt : world.Grunts(PoolType::GreenSawGrunt)) {
            const Engine::Vector2 offset = grunt->Movement()->Position() - centre;
            EXPECT_NEAR(offset.Magnitude(), RADIUS, 1e-3f);
            // The sign of x picks 0 or 1 and the sign of y adds 0 or 2, so an offset of (-3, 5)
            // counts in quadrant 1 and (-3, -5) in quadrant 3.
            ++quadrants[(offset.x >= 0 ? 0 : 1) + (offset.y >= 0 ? 0 : 2)];
            EXPECT_EQ(grunt->Target(), nullptr);
        }
        for (int count : quadrants) EXPECT_GT(count, 0) << "spawn directions are not spread round the circle";
    }
    // A point at the very middle still gives a point on the circle.
    const Engine::Vector2 middle = BaseSawGruntSpawner::PointOnCircle({2.0f, -1.0f}, RADIUS, {0.0f, 0.0f});
    EXPECT_NEAR((middle - Engine::Vector2{2.0f, -1.0f}).Magnitude(), RADIUS, 1e-4f);

    // With a target and without a centre: chased, sent out from where it is
    // (one world at a time: the pool registry is a single instance).
    SpawnWorld chase;
    auto noCentre = chase.Settings(1.0f);
    noCentre.spawner.spawnCenter = nullptr;
    auto* grunt = chase.Grunts(PoolType::GreenSawGrunt)[0];
    // Put somewhere other than the origin, so that staying in place differs from being sent to a
    // default position.
    grunt->SetPosition({3.0f, 4.0f});
    chase.Make<GreenSawSpawner>(noCentre)->SetCanSpawn(true);
    // Frame 33 is the take itself. The grunt is not awake yet, so it has not moved towards its
    // target and its position can be checked closely.
    chase.Frames(33);
    EXPECT_EQ(chase.Takes(PoolType::GreenSawGrunt), 1);
    EXPECT_NEAR(grunt->Movement()->Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(grunt->Movement()->Position().y, 4.0f, 1e-5f);
    EXPECT_EQ(grunt->Target(), &chase.player->GetTransform());
    // Frame 36, when the grunt has been revived. The transform it is bound to is the player, not
    // the spawn centre, and its leash is kept squared: 30 * 30 = 900.
    chase.Frames(3);
    EXPECT_EQ(grunt->CentralTransform(), &chase.player->GetTransform());
    EXPECT_FLOAT_EQ(grunt->MaxAllowedDistanceFromTransformSquared(), LEASH * LEASH);
}

TEST(SpawnerPlacement, ARadiusThatIsNotAFiniteDistanceIsSaidAndTheDefaultKept) {
    for (const float radius : {std::nanf(""), INFINITY}) {
        SpawnWorld world(4);
        // 0.25 s is 8 frames: takes in frames 9, 17, 25 and 33, the last revived in frame 36. That
        // is one for each of the four grunts within the 40 frames run.
        auto settings = world.Settings(0.25f);
        settings.spawner.spawnRadius = radius;
        settings.spawner.target = nullptr; // standing still where it was placed
        world.Make<GreenSawSpawner>(settings)->SetCanSpawn(true);
        world.Frames(40);
        ASSERT_EQ(world.Revivals(PoolType::GreenSawGrunt), 4) << radius;
        // One message for four spawns, so it is not repeated each time a grunt is placed.
        EXPECT_EQ(world.test.log.CountContaining("is not a finite distance"), 1) << radius;
        for (auto* grunt : world.Grunts(PoolType::GreenSawGrunt)) {
            const Engine::Vector2 position = grunt->Movement()->Position();
            ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << radius;
            // RADIUS here is also the spawner's own default, which is what takes the place of the
            // bad value.
            EXPECT_NEAR((position - world.centre->GetTransform().Position()).Magnitude(), RADIUS, 1e-3f);
        }
    }
}

// Follows two grunts over one run of 196 frames with a spawn due every 32. A spawn that finds the
// pool empty is dropped, not put off, so the later ones stay on 97, 129, 161 and 193.
TEST(SpawnerPool, AFullFieldSkipsSpawnsSilentlyUntilAGruntDiesOrStrays) {
    SpawnWorld world(2);
    world.Make<GreenSawSpawner>(world.Settings(1.0f))->SetCanSpawn(true);
    EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 100).takes, (Frames{33, 65}));
    EXPECT_EQ(world.Revivals(PoolType::GreenSawGrunt), 2) << "the third spawn found no free grunt";
    EXPECT_TRUE(world.test.log.Empty());

    // One dies: the next spawn, on time, sends it out again.
    auto grunts = world.Grunts(PoolType::GreenSawGrunt);
    SpawnWorld::BodyOf(*grunts[1]).alive = false;
    // Watched from frame 100, so 129 is the 29th. The 32 frames end at 132, just as the grunt is
    // revived for the second time.
    EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 32).takes, Frames{29}); // frame 129 of the run
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[1]).resetCalls, 2);

    // The player and the spawn circle get away from both: they are taken back
    // and sent in again round the circle's new place.
    world.player->GetTransform().SetPosition({500.0f, 0.0f});
    world.centre->GetTransform().SetPosition({500.0f, 0.0f});
    // Counted from frame 132: 161 is the 29th and 193 the 61st. The second revival falls in frame
    // 196, the last one watched.
    EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 64).takes, (Frames{29, 61}));
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[0]).resetCalls, 2);
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[1]).resetCalls, 3);
    // Only the second grunt is checked, as it has just been revived while the first has been
    // chasing for 32 frames. The wide tolerance leaves room for a little movement.
    EXPECT_NEAR((grunts[1]->Movement()->Position() - Engine::Vector2{500.0f, 0.0f}).Magnitude(), RADIUS,
                0.5f);
}

// Being taken does not mark a grunt as busy; only being alive does. Until its revival the pool
// gives out the same first member again.
TEST(SpawnerPool, SpawnsLessThanThreeFramesApartTakeTheSameGrunt) {
    SpawnWorld world(4);
    world.Make<GreenSawSpawner>(world.Settings(FRAME))->SetCanSpawn(true); // a spawn every frame from the 2nd
    world.Frames(4);
    auto grunts = world.Grunts(PoolType::GreenSawGrunt);
    // Takes in frames 2, 3 and 4, all on the first grunt, which does not wake before frame 5.
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[0]).clearCalls, 3);
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[1]).clearCalls, 0);
    world.Frames(3);
    // The three takes are revived in frames 5, 6 and 7, one each, even though they share a grunt.
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[0]).resetCalls, 3) << "each sequence revives what it took";
    // Three takes fall in these frames but only two reach the second grunt: the one in frame 5
    // still found the first asleep.
    EXPECT_EQ(SpawnWorld::BodyOf(*grunts[1]).clearCalls, 2) << "taken once the first grunt was alive";
}

TEST(SpawnerPool, TrailOrdersCycleThroughThePoolSizeShiftedByTheProfile) {
    SpawnWorld world(5);
    world.Make<GreenSawSpawner>(world.Settings(FRAME * 8))->SetCanSpawn(true);
    Frames orders;
    // Six spawns 8 frames apart: the last take is in frame 49 and its revival in frame 52, which
    // is 6 * 8 + 4. Stepping one frame at a time catches every grunt in the frame it wakes.
    for (int frame = 0; frame < 6 * 8 + 4; ++frame) {
        world.Frames(1);
        for (auto* grunt : world.Grunts(PoolType::GreenSawGrunt)) {
            ShellBodyProbe& body = SpawnWorld::BodyOf(*grunt);
            if (!body.alive) continue;
            orders.push_back(body.trailOrder);
            body.alive = false; // killed at once, so the first member serves every spawn
        }
    }
    // The n-th spawn gets 10 + n % 5, with 10 from the profile and 5 from the pool size. The first
    // is 11, the fifth wraps to 10 and the sixth is 11 again.
    EXPECT_EQ(orders, (Frames{11, 12, 13, 14, 10, 11}));
}

TEST(SpawnerReset, SendsEveryGruntHomeAndCallsOffSpawnsUnderWay) {
    SpawnWorld world(3);
    auto* spawner = world.Make<GreenSawSpawner>(world.Settings(1.0f));
    spawner->SetCanSpawn(true);
    // Takes in frames 33 and 65, with only the first revived, in frame 36. Reset so meets a live
    // grunt and one still waiting to wake.
    world.Frames(65); // one alive, the next just taken
    ASSERT_EQ(world.Takes(PoolType::GreenSawGrunt), 2);
    ASSERT_EQ(world.Revivals(PoolType::GreenSawGrunt), 1);
    const float waited = spawner->SpawnTicker().TimePassed();

    spawner->Reset();
    for (auto* grunt : world.Grunts(PoolType::GreenSawGrunt)) {
        EXPECT_EQ(SpawnWorld::BodyOf(*grunt).instantiatedCalls, 2) << "made dormant, then reset";
        EXPECT_FALSE(SpawnWorld::BodyOf(*grunt).alive);
    }
    // Reset leaves the count of spawns and the running wait alone; it acts on the grunts and on
    // spawns under way.
    EXPECT_EQ(spawner->SpawnedIndex(), 2);
    EXPECT_FLOAT_EQ(spawner->SpawnTicker().TimePassed(), waited);
    // The grunt taken in frame 65 would have woken in frame 68, inside these five frames.
    world.Frames(5);
    EXPECT_EQ(world.Revivals(PoolType::GreenSawGrunt), 1) << "a grunt came back to life after the reset";
    // Frame 70 has been reached, so the next take on the old schedule, frame 97, is the 27th from
    // here.
    EXPECT_EQ(world.Watch(PoolType::GreenSawGrunt, 32).takes, Frames{27}) << "spawning goes on";
}

// Which spawner draws what from which pool.
struct SpawnerKind {
    const char* name;
    PoolType pool;
    // A reference is enough, as type_info objects live as long as the program.
    const std::type_info& record;
    std::function<BaseSawGruntSpawner*(SpawnWorld&, const Quillfen::BaseSawGruntProfile*)> make;
};

// Hides the spawner's type behind one signature, so that all kinds fit in a single table. The
// profile takes the place of the world's own and is held by pointer, so it has to outlive the
// spawner.
template <typename Spawner>
std::function<BaseSawGruntSpawner*(SpawnWorld&, const Quillfen::BaseSawGruntProfile*)> Maker() {
    return [](SpawnWorld& world, const Quillfen::BaseSawGruntProfile* profile) -> BaseSawGruntSpawner* {
        auto settings = world.Settings(1.0f);
        settings.spawner.gruntProfiles = {profile};
        // The base spawner takes the inner settings alone; the others take the whole record with
        // the leash distance. The choice has to be made at compile time, since the branch that
        // does not fit would not compile.
        if constexpr (std::is_same_v<Spawner, BaseSawGruntSpawner>)
            return world.Make<Spawner>(settings.spawner);
        else
            return world.Make<Spawner>(settings);
    };
}

TEST(SpawnerColours, EachSpawnerTakesFromItsOwnPoolAndDrawsItsColoursRecord) {
    using namespace Quillfen;
    // All profiles share a score of 3, while each special colour gets a value of its own that can
    // be recognised in the drawn record.
    const BaseSawGruntProfile plain{ProfileSettings(0, 3.0f)};
    BlueSawGruntProfileSettings blueSettings;
    blueSettings.base = ProfileSettings(0, 3.0f);
    blueSettings.bulletTimeDuration = 4.0f;
    const BlueSawGruntProfile blue{blueSettings};
    RedSawGruntProfileSettings redSettings;
    redSettings.base = ProfileSettings(0, 3.0f);
    redSettings.effectorRadius = 2.5f;
    const RedSawGruntProfile red{redSettings};
    YellowSawGruntProfileSettings yellowSettings;
    yellowSettings.base = ProfileSettings(0, 3.0f);
    yellowSettings.fireRate = 90.0f;
    const YellowSawGruntProfile yellow{yellowSettings};
    const SpawnerKind kinds[] = {
        {"base", PoolType::BaseSawGrunt, typeid(BaseSawGruntInfo), Maker<BaseSawGruntSpawner>()},
        {"bound", PoolType::BaseTransformBoundSawGrunt, typeid(BaseSawGruntInfo),
         Maker<BaseTransformBoundSawGruntSpawner>()},
        {"green", PoolType::GreenSawGrunt, typeid(BaseSawGruntInfo), Maker<GreenSawSpawner>()},
        {"purple", PoolType::PurpleSawGrunt, typeid(BaseSawGruntInfo), Maker<PurpleSawSpawner>()},
        {"white", PoolType::WhiteSawGrunt, typeid(BaseSawGruntInfo), Maker<WhiteSawGruntSpawner>()},
        {"blue", PoolType::BlueSawGrunt, typeid(BlueSawGruntInfo), Maker<BlueSawGruntSpawner>()},
        {"red", PoolType::RedSawGrunt, typeid(RedSawGruntInfo), Maker<RedSawGruntSpawner>()},
        {"yellow", PoolType::YellowSawGrunt, typeid(YellowSawGruntInfo), Maker<YellowSawSpawner>()},
    };
    for (const SpawnerKind& kind : kinds) {
        SpawnWorld world;
        const BaseSawGruntProfile* profile = &plain;
        // The profile is chosen by the record the spawner is expected to draw. Kinds that draw the
        // base record keep the plain one.
        if (kind.record == typeid(BlueSawGruntInfo)) profile = &blue;
        if (kind.record == typeid(RedSawGruntInfo)) profile = &red;
        if (kind.record == typeid(YellowSawGruntInfo)) profile = &yellow;
        kind.make(world, profile)->SetCanSpawn(true);
        // The take is in frame 33 and the revival in frame 36, so exactly one grunt is awake.
        world.Frames(36);
        // Looks into all eight pools, so a grunt taken from another colour's pool shows as well as
        // one missing from its own.
        for (PoolType type : GRUNT_POOLS)
            EXPECT_EQ(world.Revivals(type), type == kind.pool ? 1 : 0) << kind.name << " spawner";
        auto* grunt = world.Grunts(kind.pool)[0];
        // Info is polymorphic, so typeid on the reference gives the type of the record really
        // held, not the declared base.
        EXPECT_EQ(typeid(grunt->Info()), kind.record) << kind.name;
        EXPECT_FLOAT_EQ(grunt->Info().Score, 3.0f) << kind.name;
        // The cast gives null for any other record, so each of these three blocks runs only for
        // its own colour.
        if (const auto* info = dynamic_cast<const BlueSawGruntInfo*>(&grunt->Info())) {
            EXPECT_FLOAT_EQ(info->BulletTimeDuration, 4.0f);
        }
        if (const auto* info = dynamic_cast<const RedSawGruntInfo*>(&grunt->Info())) {
            EXPECT_FLOAT_EQ(info->EffectorRadius, 2.5f);
        }
        if (const auto* info = dynamic_cast<const YellowSawGruntInfo*>(&grunt->Info())) {
            EXPECT_FLOAT_EQ(info->FireRate, 90.0f);
        }
        // The score is read from the body too, which shows that the record was passed on and not
        // just stored in the grunt.
        EXPECT_EQ(SpawnWorld::BodyOf(*grunt).appliedScore, 3.0f) << kind.name;
        EXPECT_TRUE(world.test.log.Empty()) << kind.name;
    }
}

TEST(SpawnerColours, BadDataIsSaidOnceAndTheSpawnerCarriesOn) {
    using namespace Quillfen;
    {
        // A plain profile in the yellow list: its grunts get plain records.
        SpawnWorld world;
        // The profile from Settings is a plain one. All four spawns in 40 frames still bring a
        // grunt, and the message comes once, not four times.
        world.Make<YellowSawSpawner>(world.Settings(0.25f))->SetCanSpawn(true);
        world.Frames(40);
        EXPECT_EQ(world.Revivals(PoolType::YellowSawGrunt), 4);
        EXPECT_EQ(world.test.log.CountContaining("is not of this spawner's colour"), 1);
    }
    {
        // No profiles: nothing is taken.
        SpawnWorld world;
        auto settings = world.Settings(0.25f);
        settings.spawner.gruntProfiles = {};
        world.Make<GreenSawSpawner>(settings)->SetCanSpawn(true);
        world.Frames(40);
        EXPECT_EQ(world.Takes(PoolType::GreenSawGrunt), 0);
        // Several spawns fall due in these frames, yet it is said only once.
        EXPECT_EQ(world.test.log.CountContaining("no grunt profiles"), 1);
    }
    // No pool registry at all.
    Testing::TestWorld bare{FRAME};
    bare.Create("Spawner")->AddComponent<GreenSawSpawner>()->SetCanSpawn(true);
    // No settings were given, so the default delay of 1 s applies and its first spawn, in frame
    // 33, falls inside the run.
    bare.RunFrames(40, FRAME);
    EXPECT_EQ(bare.log.CountContaining("no pool of grunts"), 1);
}

// Uses a real body to check the order within a spawn: place the grunt while it sleeps, then wake
// it with its record already applied. The player stands at the origin and is also the spawn
// centre, so the distance from the centre is just the length of the position.
TEST(SpawnerWithRealGrunts, AGruntWaitsAsleepOnTheCircleThenWakesWithItsDrawnRecord) {
    Testing::TestWorld test{FRAME};
    std::vector<ObjectPooling::PoolInfo> pools;
    pools.emplace_back(Testing::Enemies::GruntWithBody(2), PoolType::GreenSawGrunt, 2, "Greens");
    auto* registry = test.Create("Pools")->AddComponent<ObjectPooling::ObjectPool>(std::move(pools));
    Engine::SceneObject* player = test.Create("Player");
    // The two health values differ from each other, so the body's and the spikes' cannot be mixed
    // up unseen.
    Quillfen::BaseSawGruntProfileSettings tough = ProfileSettings(0);
    tough.maxHP = 7.0f;
    tough.maxHPPerSpike = 3.0f;
    const Quillfen::BaseSawGruntProfile profile{tough};
    test.Create("Spawner")
        ->AddComponent<GreenSawSpawner>(Quillfen::BaseTransformBoundSawGruntSpawnerSettings{
            .spawner = {.spawnCenter = &player->GetTransform(),
                        .target = &player->GetTransform(),
                        .spawnDelay = 0.5f,
                        .gruntProfiles = {&profile}}})
        ->SetCanSpawn(true);
    // The first member of the only pool, which is the one the first spawn takes.
    auto* member = registry->GetTransform().Children()[0]->Children()[0];
    auto* grunt = member->Object().GetComponent<Quillfen::BaseSawGrunt>();
    auto* body = member->Object().GetComponentInChildren<Quillfen::BaseSawGruntBody>(true);

    test.RunFrames(17, FRAME); // taken
    // No radius was given above, so 25 is the spawner's default.
    EXPECT_NEAR(grunt->Movement()->Position().Magnitude(), 25.0f, 1e-3f);
    test.RunFrames(2, FRAME);
    // Frame 19, two after the take. The grunt has to stay asleep until frame 20.
    EXPECT_FALSE(body->IsAlive()) << "woken before its record";
    test.RunFrames(1, FRAME);
    ASSERT_TRUE(body->IsAlive());
    EXPECT_FLOAT_EQ(body->Health(), 7.0f);
    for (const Quillfen::BaseSawGruntSpike* spike : body->Spikes()) EXPECT_FLOAT_EQ(spike->Health(), 3.0f);
    EXPECT_EQ(grunt->Target(), &player->GetTransform());
}

} // namespace
