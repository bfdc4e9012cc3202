/*
 * Checks that one manager passes its commands, allow, set the delays and reset, on to six colour
 * spawners at once. The tests step a world in frames of 1/32 s and count the grunts taken from
 * each pool, so that a delay shows as an exact frame number. Results per colour are kept in
 * vectors in the order of COLOURS, and every expected list follows that order. The last test wires
 * a manager with a single spawner to see that it copes with the gaps.
 */
#include "SpawnTestSupport.h"

#include "content/assets/GameParamsInfoAsset.h"
#include "spawning/ColourSawGruntSpawner.h"
#include "spawning/SpawnManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Testing::Spawning;
using Quillfen::BaseSawGruntSpawner;
using Quillfen::SpawnManager;
using Quillfen::SpawnParameters;

// The colours in the order of SpawnParameters' fields.
const PoolType COLOURS[] = {PoolType::GreenSawGrunt,  PoolType::PurpleSawGrunt, PoolType::BlueSawGrunt,
                            PoolType::YellowSawGrunt, PoolType::WhiteSawGrunt,  PoolType::RedSawGrunt};

// The default stands for red, the one colour of COLOURS without a case of its own.
float DelayOf(const SpawnParameters& params, PoolType colour) {
    switch (colour) {
    case PoolType::GreenSawGrunt: return params.GreenDelay;
    case PoolType::PurpleSawGrunt: return params.PurpleDelay;
    case PoolType::BlueSawGrunt: return params.BlueDelay;
    case PoolType::YellowSawGrunt: return params.YellowDelay;
    case PoolType::WhiteSawGrunt: return params.WhiteDelay;
    default: return params.RedDelay;
    }
}

// Frames of the watch in which a spawner with `delay` starts its spawns: the
// first frame to find the delay already waited, then every `period` frames.
int PeriodInFrames(float delay) {
    // Starts at 1 because a spawn cannot come more than once a frame. A delay of 1 s gives 32; a
    // delay of 0.3 s gives 10, since 9 frames are only 0.28125 s.
    int frames = 1;
    while (static_cast<float>(frames) * FRAME < delay) ++frames;
    return frames;
}

// The six colour spawners of a game scene, each at a 1 s delay, and their manager.
struct SpawnManagerTest : ::testing::Test {
    // Four grunts to a pool. Declared first because the spawners and the manager below are made in
    // it.
    SpawnWorld world{4};
    // Designated initialisers have to follow the order of the struct's fields, which puts yellow
    // before blue. COLOURS has them the other way round, so the two lists must not be matched by
    // position.
    Quillfen::SpawnManagerSettings spawners{
        .greenSpawner = world.Make<Quillfen::GreenSawSpawner>(world.Settings(1.0f)),
        .purpleSpawner = world.Make<Quillfen::PurpleSawSpawner>(world.Settings(1.0f)),
        .yellowSpawner = world.Make<Quillfen::YellowSawSpawner>(world.Settings(1.0f)),
        .blueSpawner = world.Make<Quillfen::BlueSawGruntSpawner>(world.Settings(1.0f)),
        .whiteSpawner = world.Make<Quillfen::WhiteSawGruntSpawner>(world.Settings(1.0f)),
        .redSpawner = world.Make<Quillfen::RedSawGruntSpawner>(world.Settings(1.0f))};
    SpawnManager* manager = world.test.Create("SpawnManager")->AddComponent<SpawnManager>(spawners);

    BaseSawGruntSpawner* SpawnerOf(PoolType colour) const {
        switch (colour) {
        case PoolType::GreenSawGrunt: return spawners.greenSpawner;
        case PoolType::PurpleSawGrunt: return spawners.purpleSpawner;
        case PoolType::BlueSawGrunt: return spawners.blueSpawner;
        case PoolType::YellowSawGrunt: return spawners.yellowSpawner;
        case PoolType::WhiteSawGrunt: return spawners.whiteSpawner;
        default: return spawners.redSpawner;
        }
    }
    // The first take of each colour within `frames`, or 0 for none.
    std::vector<int> FirstTakes(int frames) {
        std::vector<int> first(6, 0);
        std::vector<int> before;
        for (PoolType colour : COLOURS) before.push_back(world.Takes(colour));
        for (int frame = 1; frame <= frames; ++frame) {
            world.Frames(1);
            for (int i = 0; i < 6; ++i)
                if (!first[i] && world.Takes(COLOURS[i]) > before[i]) first[i] = frame;
        }
        return first;
    }
    // Keeps every pool free, so a long run never skips a spawn for want of grunts.
    void KillEveryGrunt() const {
        for (PoolType colour : COLOURS)
            for (auto* grunt : world.Grunts(colour)) SpawnWorld::BodyOf(*grunt).alive = false;
    }
};

TEST_F(SpawnManagerTest, SwitchesAllSixOnAndOffTogether) {
    // With all six spawners given, wiring the manager has nothing to report.
    EXPECT_TRUE(world.test.log.Empty());
    manager->SetCanSpawn(true);
    for (PoolType colour : COLOURS) EXPECT_TRUE(SpawnerOf(colour)->CanSpawn());
    // A 1 s delay is 32 frames, and frame 33 is the first to find it already waited.
    EXPECT_EQ(FirstTakes(40), std::vector<int>(6, 33));

    manager->SetCanSpawn(false);
    world.Frames(3); // the spawns under way come to life
    auto* green = world.Grunts(PoolType::GreenSawGrunt)[0];
    const Engine::Vector2 at = green->Movement()->Position();
    // 200 frames are more than six waits of 1 s, so a spawner still running would show.
    EXPECT_EQ(FirstTakes(200), std::vector<int>(6, 0)) << "a spawn after spawning was stopped";
    EXPECT_TRUE(SpawnWorld::BodyOf(*green).alive);
    EXPECT_GT((green->Movement()->Position() - at).Magnitude(), 1.0f) << "the grunts on the field stopped";
}

TEST_F(SpawnManagerTest, EachDifficultyLevelSetsTheCadenceOfEveryColour) {
    const Quillfen::GameParamsInfo table =
        Quillfen::Content::GameParamsInfoAsset::Load(std::string(QUILLFEN_SOURCE_DIR) + "/assets", 5);
    // The tutorial goes in first, so in the failure messages level 0 is the tutorial and level n +
    // 1 is difficulty n. MaxDifficultyIndex is itself a valid level, hence the <=.
    std::vector<SpawnParameters> levels{table.TutorialDifficultyParams().SpawnParameter};
    for (int level = 0; level <= table.MaxDifficultyIndex(); ++level)
        levels.push_back(table.GetDifficultyParams(level).SpawnParameter);

    manager->SetCanSpawn(true);
    // A minute of game time, 1920 frames, for each level.
    constexpr int FRAMES = 60 * 32;
    for (size_t level = 0; level < levels.size(); ++level) {
        // Restarts the waits, so each level is counted from its own first frame and nothing
        // carries over from the level before.
        manager->SetSpawnParams(levels[level]);
        std::vector<int> before;
        for (PoolType colour : COLOURS) before.push_back(world.Takes(colour));
        for (int frame = 0; frame < FRAMES; ++frame) {
            world.Frames(1);
            KillEveryGrunt();
        }
        for (int i = 0; i < 6; ++i) {
            const float delay = DelayOf(levels[level], COLOURS[i]);
            // A delay of zero would leave the spawner on its previous one, and the count below
            // would be worked out from the wrong number.
            ASSERT_GT(delay, 0.0f);
            // Spawns start in frames P + 1, 2P + 1 and so on, so the last frame that can hold one
            // is FRAMES and the whole periods fit into FRAMES - 1. For 1 s: 1919 / 32 = 59, the
            // last in frame 1889.
            EXPECT_EQ(world.Takes(COLOURS[i]) - before[i], (FRAMES - 1) / PeriodInFrames(delay))
                << "level " << level << ", colour " << i << ", delay " << delay;
        }
    }
}

TEST_F(SpawnManagerTest, ANewLevelRestartsEveryWaitAndADelayOfZeroKeepsThatColoursOwn) {
    manager->SetCanSpawn(true);
    // Half of the 1 s wait, so that a restarted wait and a continued one give different frames.
    world.Frames(16);
    const SpawnParameters params{.GreenDelay = 0.5f,
                                 .PurpleDelay = 0.75f,
                                 .BlueDelay = 2.0f,
                                 .YellowDelay = 1.5f,
                                 .WhiteDelay = 0.0f,
                                 .RedDelay = 0.25f};
    manager->SetSpawnParams(params);
    EXPECT_FLOAT_EQ(spawners.whiteSpawner->SpawnDelay(), 1.0f);
    // Counted from the change; white goes on with its own wait, begun 16 frames earlier.
    EXPECT_EQ(FirstTakes(80), (std::vector<int>{17, 25, 65, 49, 17, 9}));

    // Written again, the same record restarts every wait each time.
    KillEveryGrunt();
    manager->SetSpawnParams(params);
    world.Frames(7);
    // Seven frames in, no new wait is over yet. Without a restart green would come in frame 10
    // instead of 17.
    manager->SetSpawnParams(params);
    const std::vector<int> again = FirstTakes(80);
    EXPECT_EQ(again[0], 17);
    EXPECT_EQ(again[2], 65);
    EXPECT_EQ(again[5], 9);
}

TEST_F(SpawnManagerTest, ResetSendsEveryGruntOfEveryColourHome) {
    manager->SetCanSpawn(true);
    // Takes come in frames 33, 65 and 97 and the grunts wake three frames later, so each pool has
    // live grunts for Reset to send home.
    world.Frames(100);
    for (PoolType colour : COLOURS) ASSERT_GT(world.Revivals(colour), 0);
    manager->Reset();
    for (PoolType colour : COLOURS)
        for (auto* grunt : world.Grunts(colour)) {
            EXPECT_FALSE(SpawnWorld::BodyOf(*grunt).alive);
            EXPECT_TRUE(grunt->IsAvailableForSpawn());
        }
}

TEST(SpawnManagerWiring, AMissingSpawnerIsSaidAndTheOthersStillObey) {
    SpawnWorld world;
    auto* red = world.Make<Quillfen::RedSawGruntSpawner>(world.Settings(1.0f));
    auto* manager = world.test.Create("SpawnManager")
                        ->AddComponent<SpawnManager>(Quillfen::SpawnManagerSettings{.redSpawner = red});
    // One message for each of the five spawners left out, and none for red.
    EXPECT_EQ(world.test.log.CountContaining("spawner is not set"), 5);
    EXPECT_EQ(world.test.log.CountContaining("the green spawner is not set"), 1);
    manager->SetCanSpawn(true);
    // Green is given a delay though it has no spawner, so the manager has to pass over the gap and
    // still reach red.
    manager->SetSpawnParams({.GreenDelay = 2.0f, .RedDelay = 0.5f});
    EXPECT_FLOAT_EQ(red->SpawnDelay(), 0.5f);
    // Red's 0.5 s puts its take in frame 17 and its waking in frame 20. The next would be in frame
    // 33, so there is exactly one, alive when Reset comes.
    world.Frames(20);
    EXPECT_EQ(world.Takes(PoolType::RedSawGrunt), 1);
    manager->Reset();
    EXPECT_FALSE(SpawnWorld::BodyOf(*world.Grunts(PoolType::RedSawGrunt)[0]).alive);
}

} // namespace
