/*
 * Checks the small timing helpers and the fast square root by driving them call by call, with no
 * world or real time involved. A test sets the frame's delta on the shared clock, and each Tick or
 * OnUpdate then reads that delta once, so a loop of n calls acts as n equal frames. The helpers
 * differ in order: the ticker and the lerper act on the time gathered before the current call,
 * while the action queue adds the delta first and then looks for a due entry. Expected values
 * depend on that difference.
 */
#include "core/ActionQueueTicker.h"
#include "core/Lerper.h"
#include "core/MathUtil.h"
#include "core/Ticker.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Plain utilities read the default clock; each test sets the frame's delta directly.
struct FrameClock : ::testing::Test {
    // Shared by everything that reads the default clock, so it is reset both before and after a
    // test to keep deltas from leaking into others.
    Engine::Clock& clock = Engine::Time::Current();
    void SetUp() override { clock = Engine::Clock{}; }
    void TearDown() override { clock = Engine::Clock{}; }
    // Sets the deltas only. Nothing moves until a helper is called, and the values stay in force
    // until the next Frame.
    void Frame(float scaled, float unscaled) {
        clock.deltaTime = scaled;
        clock.unscaledDeltaTime = unscaled;
    }
};

using TickerTest = FrameClock;

TEST_F(TickerTest, RestartingTimerExpiresOnTheCallAfterItsDurationAndDropsTheOvershoot) {
    General::Ticker ticker(1.0f, true);
    Frame(0.4f, 0.4f);
    std::vector<bool> results;
    for (int i = 0; i < 4; ++i) results.push_back(ticker.Tick());
    // The total goes 0.4, 0.8, 1.2, and the third call still returns false because it checked 0.8.
    // The fourth sees 1.2, restarts from zero and adds its own 0.4; keeping the overshoot would
    // have left 0.6.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(ticker.TimePassed(), 0.4f);
}

TEST_F(TickerTest, NonRestartingTimerStaysExpiredAndKeepsCounting) {
    General::Ticker ticker(1.0f, false);
    Frame(0.6f, 0.6f);
    EXPECT_FALSE(ticker.Tick());
    EXPECT_FALSE(ticker.Tick());
    EXPECT_TRUE(ticker.Tick());
    EXPECT_TRUE(ticker.Tick());
    // Four calls of 0.6 add up to 2.4, so time is still gathered after expiry.
    EXPECT_FLOAT_EQ(ticker.TimePassed(), 2.4f);
    ticker.Reset();
    EXPECT_FALSE(ticker.Tick());
}

TEST_F(TickerTest, ZeroDurationExpiresOnFirstCall) {
    General::Ticker ticker(0.0f, true);
    Frame(0.1f, 0.1f);
    // Zero elapsed time already meets a zero duration, so no earlier call is needed to build up
    // time.
    EXPECT_TRUE(ticker.Tick());
}

TEST_F(TickerTest, ScaledAndRealTimeTicksFollowTheirOwnClocks) {
    General::Ticker scaled(1.0f, false);
    General::Ticker real(1.0f, false);
    Frame(0.25f, 1.0f); // slow motion at a quarter speed
    scaled.Tick();
    real.TickRealTime();
    EXPECT_FLOAT_EQ(scaled.TimePassed(), 0.25f);
    EXPECT_FLOAT_EQ(real.TimePassed(), 1.0f);
}

using LerperTest = FrameClock;

TEST_F(LerperTest, IdleLerperReportsNothing) {
    General::Animation::Lerper lerper;
    int calls = 0;
    EXPECT_FALSE(lerper.OnUpdate());
    lerper.LerpFor(
        1.0f, [&](float) { ++calls; }, 0.0f);
    // Replacing the lerper drops the pending run, and its callback is not called on the way out.
    lerper = General::Animation::Lerper();
    EXPECT_FALSE(lerper.OnUpdate());
    EXPECT_EQ(calls, 0);
}

TEST_F(LerperTest, RunStartsPartWayAndFinishesAtOrAboveOneExactlyOnce) {
    General::Animation::Lerper lerper;
    std::vector<float> values;
    lerper.LerpFor(
        2.0f, [&](float t) { values.push_back(t); }, 1.0f);
    Frame(0.4f, 0.4f);
    std::vector<bool> finished;
    for (int i = 0; i < 5; ++i) finished.push_back(lerper.OnUpdate());
    // Starting at 1.0 of 2.0 seconds, the calls deliver 0.5, 0.7, 0.9 and 1.1. The fourth reports
    // the finish, and the fifth finds no run and delivers nothing.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false, true, false}));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_FLOAT_EQ(values[1], 0.7f);
    EXPECT_GE(values.back(), 1.0f);
    // The last value is not clamped: it can pass one by up to a frame's share of the duration,
    // here 0.2. Callbacks must cope with that.
    EXPECT_LE(values.back(), 1.0f + 0.4f / 2.0f);
}

TEST_F(LerperTest, RestartReplacesTheRunWithoutAFinalCallback) {
    General::Animation::Lerper lerper;
    std::vector<int> which;
    lerper.LerpFor(
        1.0f, [&](float) { which.push_back(1); }, 0.0f);
    Frame(0.5f, 0.5f);
    lerper.OnUpdate();
    lerper.LerpFor(
        1.0f, [&](float) { which.push_back(2); }, 0.0f);
    lerper.OnUpdate();
    EXPECT_EQ(which, (std::vector<int>{1, 2}));
}

TEST_F(LerperTest, AnEmptyRunDeliversTheEndValueOnItsFirstAndOnlyCall) {
    // An instant fade: nothing to divide by, so the end value, never NaN.
    struct Case {
        float duration, timePassed;
    };
    // Plain division would give NaN for 0/0 and infinity for 0.3/0. The NaN duration fails every
    // ordered comparison, so a test for "zero or less" alone would let it through.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.0f, 0.3f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        General::Animation::Lerper lerper;
        std::vector<float> values;
        lerper.LerpFor(
            c.duration, [&](float t) { values.push_back(t); }, c.timePassed);
        Frame(0.1f, 0.1f);
        EXPECT_TRUE(lerper.OnUpdate()) << c.duration << " " << c.timePassed;
        EXPECT_FALSE(lerper.OnUpdate());
        EXPECT_EQ(values, (std::vector<float>{1.0f})) << c.duration << " " << c.timePassed;
    }
}

using ActionQueueTickerTest = FrameClock;

TEST_F(ActionQueueTickerTest, FiresAtMostOneDueEntryPerTickInInsertionOrder) {
    General::ActionQueueTicker queue;
    std::vector<int> fired;
    queue.AddTask(0.1f, [&] { fired.push_back(1); });
    queue.AddTask(0.2f, [&] { fired.push_back(2); });
    queue.AddTask(0.3f, [&] { fired.push_back(3); });
    Frame(0.5f, 0.5f);
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<int>{1}));
    // All three entries are due after 0.5 seconds, so a zero delta lets the backlog drain one per
    // tick without adding time. The last tick finds nothing left.
    Frame(0.0f, 0.0f);
    queue.Tick();
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionQueueTickerTest, ALaterEntryHoldsBackTheOnesAddedAfterIt) {
    General::ActionQueueTicker queue;
    std::vector<float> fired;
    queue.AddTask(0.5f, [&] { fired.push_back(queue.TimePassed()); });
    // Times count from the start of the queue, not from the entry before. This one is overdue when
    // the first fires at 0.5, so it goes on the next tick, at 0.6 and not 0.7.
    queue.AddTask(0.2f, [&] { fired.push_back(queue.TimePassed()); });
    queue.AddTask(0.6f, nullptr); // an empty action still advances the queue
    Frame(0.1f, 0.1f);
    for (int i = 0; i < 7; ++i) queue.Tick();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 0.5f, 1e-5f);
    EXPECT_NEAR(fired[1], 0.6f, 1e-5f);
}

TEST_F(ActionQueueTickerTest, ResetReplaysWithAdjustedTimesAndBadIndicesAreIgnored) {
    General::ActionQueueTicker queue;
    int fired = 0;
    queue.AddTask(0.3f, [&] { ++fired; });
    // With one entry, 1 and -1 are both out of range. Had either been clamped to entry 0, the task
    // would fire on the first tick.
    queue.SetDurationAtIndex(1, 0.0f);
    queue.SetDurationAtIndex(-1, 0.0f);
    Frame(0.2f, 0.2f);
    queue.Tick();
    EXPECT_EQ(fired, 0);
    queue.Tick();
    EXPECT_EQ(fired, 1);
    // Reset rewinds the time and the position but keeps the entries. With the new time of 0.1, one
    // tick of 0.2 is enough where 0.3 needed two.
    queue.Reset();
    queue.SetDurationAtIndex(0, 0.1f);
    EXPECT_FLOAT_EQ(queue.TimePassed(), 0.0f);
    queue.Tick();
    EXPECT_EQ(fired, 2);
}

TEST_F(ActionQueueTickerTest, AnActionMayAddTasksWhileItRunsAndTheyFireOnLaterTicks) {
    General::ActionQueueTicker queue;
    std::vector<int> fired;
    // Enough new tasks that the queue must move its storage while the action runs;
    // the action still reads its own captures afterwards.
    queue.AddTask(0.0f, [&] {
        // The loop counter is captured by value because it is gone by the time these tasks run.
        // They join behind the entry added below, hence the order 1, 2, 100.
        for (int i = 0; i < 40; ++i) queue.AddTask(0.0f, [&fired, i] { fired.push_back(100 + i); });
        fired.push_back(1);
    });
    queue.AddTask(0.0f, [&] { fired.push_back(2); });
    Frame(0.1f, 0.1f);
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<int>{1}));
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 100}));
    // More ticks than the 39 tasks left, to show that a finished queue stays quiet.
    for (int i = 0; i < 60; ++i) queue.Tick();
    ASSERT_EQ(fired.size(), 42u);
    EXPECT_EQ(fired.back(), 139);

    // The action that ran is still in the queue: a replay runs it again.
    fired.clear();
    queue.Reset();
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<int>{1}));
}

TEST_F(ActionQueueTickerTest, AnActionMayClearTheQueueWhileItRunsAndStartANewSequence) {
    General::ActionQueueTicker queue;
    std::vector<std::string> fired;
    const std::string wave = "opening salvo of the wave"; // makes the action too big to live inside the queue
    queue.AddTask(0.1f, [&queue, &fired, wave] {
        // Clearing also rewinds the time and position. After the action returns, the queue must
        // not step past the new first entry, or "next" would be skipped.
        queue.Clear();
        queue.AddTask(0.2f, [&fired] { fired.push_back("next"); });
        fired.push_back(wave); // its own captures outlive the clearing
    });
    queue.AddTask(0.1f, [&] { fired.push_back("dropped"); });
    Frame(0.1f, 0.1f);
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{wave}));
    EXPECT_FLOAT_EQ(queue.TimePassed(), 0.1f) << "the new sequence counts from the clearing";
    queue.Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{wave, "next"}));
    for (int i = 0; i < 5; ++i) queue.Tick();
    EXPECT_EQ(fired.size(), 2u);
}

TEST(FastSqrt, ExactAtPowersOfFourAndBoundedAboveElsewhere) {
    struct Case {
        float input, expected;
    };
    // The worst listed case is 2, where 1.5 is about 6.1 percent above the true 1.4142, just
    // inside the 1.062 limit used below.
    for (const Case c : {Case{0.0f, 0.0f}, Case{-0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{4.0f, 2.0f},
                         Case{0.25f, 0.5f}, Case{2.0f, 1.5f}, Case{9.0f, 3.125f}})
        EXPECT_FLOAT_EQ(General::MathUtil::FastSqrt(c.input), c.expected) << c.input;
    // Growing by a factor gives about 37 samples spread evenly over five orders of magnitude. The
    // 0.9999 only leaves room for rounding, as the result is not expected to fall below the root.
    for (float z = 0.01f; z < 1000.0f; z *= 1.37f) {
        const float approx = General::MathUtil::FastSqrt(z);
        EXPECT_GE(approx, std::sqrt(z) * 0.9999f) << z;
        EXPECT_LE(approx, std::sqrt(z) * 1.062f) << z;
    }
}

} // namespace
