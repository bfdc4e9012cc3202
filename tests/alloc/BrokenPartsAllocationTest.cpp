// Counts heap allocations while every breakable part in the world breaks off at
// once and goes under the holder of abandoned objects. Its own program, because
// it replaces operator new.

#include "enemies/BaseBreakablePart.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "screens/AbandonedObjectsHolder.h"
#include "support/TestWorld.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using General::Base::BaseBreakablePart;

constexpr int PART_COUNT = 200;

// Each part gets an owner of its own, so a mass break takes children from 200 different parents.
// The returned vector grows while it is filled, which is why both tests call this before the count
// starts.
std::vector<BaseBreakablePart*> MakeOwnersWithParts(Testing::TestWorld& test) {
    std::vector<BaseBreakablePart*> parts;
    for (int i = 0; i < PART_COUNT; ++i) {
        Engine::SceneObject* owner = test.Create("Owner");
        parts.push_back(test.Create("Part", &owner->GetTransform())->AddComponent<BaseBreakablePart>());
    }
    return parts;
}

TEST(BrokenPartsAllocations, BreakingEveryPartAtOnceTakesNothingFromTheHeap) {
    // The pools that carry the parts may be made before the holder or after it.
    for (const bool holderFirst : {true, false}) {
        Testing::TestWorld test;
        AbandonedObjectsHolder* holder = nullptr;
        if (holderFirst) holder = test.Create("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
        const std::vector<BaseBreakablePart*> parts = MakeOwnersWithParts(test);
        if (!holderFirst) holder = test.Create("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
        test.RunFrames(1);

        // Only the breaks themselves lie between Start and Stop. The world, the holder and the
        // first frame come before, and the expectations, whose messages may allocate, come after.
        Testing::AllocationCounter::Start();
        for (BaseBreakablePart* part : parts) part->OnBreakRoutine({1.0f, 0.0f});
        const long allocations = Testing::AllocationCounter::Stop();

        EXPECT_EQ(allocations, 0) << "holder made " << (holderFirst ? "before" : "after") << " the parts";
        // Zero allocations would also be the result if the breaks did nothing, so the child count
        // proves that all 200 parts moved.
        EXPECT_EQ(holder->Transform().ChildCount(), PART_COUNT);
    }
}

TEST(BrokenPartsAllocations, ARunOfResetsAndBreaksTakesNothingFromTheHeap) {
    Testing::TestWorld test;
    const std::vector<BaseBreakablePart*> parts = MakeOwnersWithParts(test);
    AbandonedObjectsHolder* holder = test.Create("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
    test.RunFrames(1);

    Testing::AllocationCounter::Start();
    // No round serves as a warm-up: the first break is counted like the later ones. All parts
    // break before the first one is reset, so the holder fills up with 200 children and empties
    // again three times.
    for (int round = 0; round < 3; ++round) {
        for (BaseBreakablePart* part : parts) part->OnBreakRoutine({0.0f, 1.0f});
        for (BaseBreakablePart* part : parts) part->Reset();
    }
    const long allocations = Testing::AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(holder->Transform().ChildCount(), 0) << "every part went back to its owner";
}

} // namespace
