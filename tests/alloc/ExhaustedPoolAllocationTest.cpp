// Counts heap allocations while a spawner keeps finding its pool with no free
// grunt: every skipped spawn must cost nothing. Its own program, because it
// replaces operator new.

#include "spawning/SpawnTestSupport.h"

#include "spawning/ColourSawGruntSpawner.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Spawning;

TEST(ExhaustedPoolAllocations, SkippedSpawnsTakeNothingFromTheHeap) {
    struct Case {
        const char* name;
        int poolCount;
    };
    for (const Case& c : {Case{"every grunt alive", 3}, Case{"a pool of none", 0}}) {
        SCOPED_TRACE(c.name);
        SpawnWorld world(c.poolCount);
        // A spawn every frame, so every frame of the count asks the pool.
        world.Make<Quillfen::GreenSawSpawner>(world.Settings(FRAME))->SetCanSpawn(true);
        world.Frames(4 * c.poolCount + 8);
        for (auto* grunt : world.Grunts(PoolType::GreenSawGrunt))
            ASSERT_TRUE(SpawnWorld::BodyOf(*grunt).alive);
        const int takes = world.Takes(PoolType::GreenSawGrunt);

        Testing::AllocationCounter::Start();
        world.Frames(200);
        const long allocations = Testing::AllocationCounter::Stop();

        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(world.Takes(PoolType::GreenSawGrunt), takes) << "no grunt was free to take";
        EXPECT_TRUE(world.test.log.Empty()) << "an exhausted pool is not an error";
    }
}

} // namespace
