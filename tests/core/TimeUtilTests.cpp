#include "core/TimeUtil.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::Time;

struct TimeUtilTest : ::testing::Test {
    Testing::TestWorld test;
    TimeUtil* timeUtil = nullptr;

    void SetUp() override {
        Engine::SceneObject* holder = test.Create("TimeUtil");
        timeUtil = holder->AddComponent<TimeUtil>(0.2f);
        test.RunFrames(1);
    }
};

TEST_F(TimeUtilTest, IgnoresRequestsOfTenMillisecondsOrLess) {
    timeUtil->SetTimeScale(0.5f, 0.01f, 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    timeUtil->SetTimeScale(0.5f, 0.011f, 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeUtilTest, ScalesThePhysicsStepAtTheSameMoment) {
    timeUtil->SetTimeScale(0.25f, 1.0f, 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.005f);
    // The number of physics steps per real second stays the same.
    const uint64_t before = test.world.PhysicsStepCount();
    test.RunFrames(10);
    EXPECT_EQ(test.world.PhysicsStepCount() - before, 10u);
}

TEST_F(TimeUtilTest, LowerPriorityIsRefusedAndEqualPriorityReplacesAndRestartsTheCountdown) {
    timeUtil->SetTimeScale(0.5f, 1.0f, 2);
    test.RunFor(0.6f);
    timeUtil->SetTimeScale(0.1f, 5.0f, 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    timeUtil->SetTimeScale(0.3f, 1.0f, 2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    // The first request's countdown would have ended 0.4 s from now; the second restarted it.
    test.RunFor(0.9f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    test.RunFor(0.2f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(timeUtil->CurrentPriority(), -1);
}

TEST_F(TimeUtilTest, AfterReturningToNormalAnyPriorityIsAcceptedAgain) {
    timeUtil->SetTimeScale(0.5f, 0.1f, 5);
    test.RunFor(0.2f);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    timeUtil->SetTimeScale(0.7f, 0.5f, -1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
}

TEST_F(TimeUtilTest, OlderRequestsNeverCutANewerSlowMotionShort) {
    timeUtil->SetTimeScale(0.5f, 0.5f, 0);
    test.RunFor(0.3f);
    timeUtil->SetTimeScale(0.4f, 2.0f, 0);
    // Both routines now wait on the shared countdown; the first to see it run out
    // resets the scale, the other starts a fresh count and resets again later.
    test.RunFor(1.9f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f);
    test.RunFor(0.2f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    timeUtil->SetTimeScale(0.6f, 3.0f, 0);
    // The lingering routine's second countdown (2 s, started when the first ran
    // out) is restarted by this request too, so the new slow motion holds.
    test.RunFor(2.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.6f);
}

TEST_F(TimeUtilTest, BulletTimeLocksOutRequestsAndOutlivesEarlierCountdowns) {
    timeUtil->SetTimeScale(0.5f, 0.5f, 3);
    timeUtil->SetBlockChange(false);
    timeUtil->SetBulletTimeScale(0.3f);
    EXPECT_TRUE(timeUtil->BlockChange());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    timeUtil->SetTimeScale(0.9f, 1.0f, 10);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    test.RunFor(2.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    timeUtil->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    timeUtil->SetBlockChange(false);
    timeUtil->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeUtilTest, ADuplicateInALaterSceneDestroysItselfAndTheFirstKeepsItsValues) {
    test.world.Scenes().Register("Next", [](Engine::Runtime& world) {
        world.CreateObject("SecondTimeUtil")->AddComponent<TimeUtil>(0.9f);
    });
    Time::SetFixedDeltaTime(0.01f); // changed after the first one cached its values
    test.world.Scenes().LoadScene("Next");
    test.RunFrames(1);
    EXPECT_EQ(TimeUtil::Instance(), timeUtil);
    EXPECT_TRUE(test.world.ActiveScene().roots.empty());
    timeUtil->SetBulletTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f * 0.2f);
}

} // namespace
