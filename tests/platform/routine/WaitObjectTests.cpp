/*
 * Checks a wait object that several routines can share and that counts on the unscaled clock. The
 * count belongs to the object, not to a routine: the first check starts it, and the check that
 * finds it over rewinds it, so a routine still waiting on the same object begins a new count. The
 * fixture's tests run routines on one owner and compare the times they resumed; the last test sets
 * the clock by hand.
 */
#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Routine;
using Engine::WaitObject;

class Owner : public Engine::Component {};

// Waits on the object `times` times in a row and notes the real time of each resume.
Routine WaitOn(WaitObject* object, std::vector<double>* resumes, int times = 1) {
    for (int i = 0; i < times; ++i) {
        co_await *object;
        resumes->push_back(Engine::Time::UnscaledTimePrecise());
    }
}

// Resets before it waits, so the count that other routines are already waiting on starts over too.
Routine ResetAndWaitOn(WaitObject* object, float length, std::vector<double>* resumes) {
    object->SetLength(length);
    object->Reset();
    co_await *object;
    resumes->push_back(Engine::Time::UnscaledTimePrecise());
}

struct WaitObjects : ::testing::Test {
    Testing::TestWorld t;
    Owner* owner = t.Create("TimeUtil")->AddComponent<Owner>();
    // A wait ends at the first frame whose clock reaches it; frame times summed
    // in floating point can make that one frame later still.
    static constexpr double SLACK = 2 * Testing::TestWorld::FRAME + 1e-4;

    // A size mismatch returns from this helper before the loop, which would otherwise read past
    // the end of resumes. The calling test still goes on.
    void ExpectResumedAt(const std::vector<double>& resumes, std::vector<double> expected) {
        ASSERT_EQ(resumes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_GE(resumes[i], expected[i] - 1e-4) << "resume " << i;
            EXPECT_LE(resumes[i], expected[i] + SLACK) << "resume " << i;
        }
    }
};

TEST_F(WaitObjects, ResetByASecondRoutineRestartsTheFirstOnesCountAndTheSecondCountsAfresh) {
    // A slow-motion request waits on the shared object; half a second later a
    // second request resets it with the same length and waits too.
    WaitObject shared(1.0f);
    std::vector<double> first, second;
    owner->StartRoutine(WaitOn(&shared, &first));
    t.RunFor(0.5f);
    owner->StartRoutine(ResetAndWaitOn(&shared, 1.0f, &second));

    t.RunFor(1.2f); // to t = 1.7
    // Reset at 0.5 with a length of 1.0, so the first routine ends at 1.5 and not at 1.0.
    ExpectResumedAt(first, {1.5});
    EXPECT_TRUE(second.empty()) << "the first one's resume rewound the object";

    t.RunFor(1.5f);
    ASSERT_EQ(second.size(), 1u);
    // The second routine's new count starts when the first one resumes, near 1.5, and so ends near
    // 2.5, within the run to 3.2.
    EXPECT_NEAR(second[0] - first[0], 1.0, SLACK);
}

TEST_F(WaitObjects, ResetWithANewLengthAppliesToRoutinesAlreadyWaiting) {
    WaitObject shared(1.0f);
    std::vector<double> resumes;
    owner->StartRoutine(WaitOn(&shared, &resumes));
    t.RunFor(0.5f);
    shared.SetLength(2.0f);
    shared.Reset(); // between frames: the count restarts at the next frame's check
    t.RunFor(3.0f);
    // The run stops at 0.5, so the next check, which starts the new count, falls in the frame at
    // 0.52.
    ExpectResumedAt(resumes, {0.52 + 2.0});
}

TEST_F(WaitObjects, ChangingTheLengthWithoutResetLeavesARunningCountAlone) {
    WaitObject shared(1.0f);
    std::vector<double> resumes;
    owner->StartRoutine(WaitOn(&shared, &resumes, 2));
    t.RunFor(0.5f);
    shared.SetLength(0.25f);
    t.RunFor(2.0f);
    // The running count keeps the length it started with and ends at 1.0; the next one adds 0.25.
    ExpectResumedAt(resumes, {1.0, 1.25}); // the second wait counts the new length
}

TEST_F(WaitObjects, SecondWaiterWithoutResetCountsAfreshOnceTheFirstIsReleased) {
    WaitObject shared(1.0f);
    std::vector<double> first, second;
    owner->StartRoutine(WaitOn(&shared, &first));
    t.RunFor(0.5f);
    owner->StartRoutine(WaitOn(&shared, &second));
    t.RunFor(3.0f);
    ExpectResumedAt(first, {1.0});
    ASSERT_EQ(second.size(), 1u);
    // Without a Reset the second routine joins the running count, but the first one's release at
    // 1.0 rewinds it.
    EXPECT_NEAR(second[0] - first[0], 1.0, SLACK);
}

TEST_F(WaitObjects, CountsRealTimeWhateverTheTimeScale) {
    Engine::Time::SetTimeScale(0.1f);
    WaitObject shared(0.5f);
    std::vector<double> resumes;
    owner->StartRoutine(WaitOn(&shared, &resumes));
    t.RunFor(1.0f);
    // On scaled time the second run here would amount to only 0.1, and nothing would have resumed.
    ExpectResumedAt(resumes, {0.5});
}

TEST_F(WaitObjects, ZeroLengthContinuesAtOnce) {
    WaitObject now(0.0f);
    std::vector<double> resumes;
    owner->StartRoutine(WaitOn(&now, &resumes, 3));
    // No frame has run yet, so all three waits must pass inside StartRoutine itself.
    ExpectResumedAt(resumes, {0.0, 0.0, 0.0});
}

TEST_F(WaitObjects, CountStartsAtTheFirstCheckNotWhenTheObjectIsMade) {
    WaitObject made(1.0f);
    t.RunFor(2.0f);
    std::vector<double> resumes;
    owner->StartRoutine(WaitOn(&made, &resumes));
    t.RunFor(0.9f);
    EXPECT_TRUE(resumes.empty());
    t.RunFor(0.2f);
    // The first check comes at 2.0, so the wait still holds at 2.9 and ends at 3.0.
    ExpectResumedAt(resumes, {3.0});
}

TEST(WaitObjectChecks, ACheckThatFindsTheCountOverRewindsTheObject) {
    Engine::Clock& clock = Engine::Time::Current();
    // Current() gives the live clock by reference, so a copy is kept here and put back at the end
    // of the test.
    const Engine::Clock saved = clock;
    clock = Engine::Clock{};
    WaitObject wait(1.0f);
    EXPECT_TRUE(wait.KeepWaiting()) << "the first check starts the count";
    clock.unscaledTime = 0.99;
    EXPECT_TRUE(wait.KeepWaiting());
    clock.unscaledTime = 1.0;
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_TRUE(wait.KeepWaiting()) << "rewound: this check starts a new count";
    clock.unscaledTime = 2.0;
    EXPECT_FALSE(wait.KeepWaiting());
    clock = saved;
}

} // namespace
