#include "platform/render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::RenderQuality;
using Engine::RenderScaleGovernor;

// Plays `seconds` of frames whose time the scale decides; returns how often the scale changed.
int Play(RenderScaleGovernor& governor, float seconds, const std::function<float(float)>& frameTime) {
    int changes = 0;
    for (float played = 0.0f; played < seconds;) {
        const float before = governor.Scale();
        const float frame = frameTime(before);
        if (governor.Update(frame) != before) ++changes;
        played += frame;
    }
    return changes;
}

struct FrameCostCase {
    const char* name;
    std::function<float(float)> frameTime; // seconds a frame takes at a scale
    float lowest, highest;                 // where the scale ends up
};

TEST(RenderScaleGovernor, AutoSettlesWhereFramesKeepUpAndStaysThere) {
    const FrameCostCase cases[] = {
        {"a fast machine keeps every pixel", [](float) { return 1.0f / 60.0f; }, 1.0f, 1.0f},
        {"too slow at any size ends at the floor", [](float) { return 0.15f; }, 0.5f, 0.5f},
        // 70 ms at full size, falling with the pixels: under 36 ms from about 0.65 down.
        {"a phone's software renderer", [](float s) { return 0.01f + 0.06f * s * s; }, 0.5f, 0.66f},
        // Slow only at the top: one step down, and the next step up would be slow again.
        {"just too slow at full size", [](float s) { return 0.04f * s * s; }, 0.8f, 0.95f},
    };
    for (const FrameCostCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleGovernor governor;
        Play(governor, 30.0f, c.frameTime);
        EXPECT_GE(governor.Scale(), c.lowest);
        EXPECT_LE(governor.Scale(), c.highest);
        // Settled: the next ten minutes change it at most a few times, never back and forth each try.
        EXPECT_LE(Play(governor, 600.0f, c.frameTime), 8);
        EXPECT_GE(governor.Scale(), c.lowest);
        EXPECT_LE(governor.Scale(), c.highest);
    }
}

TEST(RenderScaleGovernor, ComesBackUpWhenFramesGetQuickAgain) {
    RenderScaleGovernor governor;
    Play(governor, 10.0f, [](float) { return 0.1f; });
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::FLOOR);
    // Climbing takes its time: no jump to the top in one frame.
    governor.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::FLOOR);
    Play(governor, 60.0f, [](float) { return 1.0f / 60.0f; });
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::CEILING);
}

TEST(RenderScaleGovernor, StallsAreNotTheFrameRate) {
    RenderScaleGovernor governor;
    for (int i = 0; i < 100; ++i) governor.Update(i % 2 ? 0.5f : 1.0f / 60.0f); // a hidden tab's gaps
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::CEILING);
    governor.Update(0.0f);
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::CEILING);
}

TEST(RenderScaleGovernor, HighAndLowHoldTheirSizeWhateverTheFrameRate) {
    RenderScaleGovernor governor;
    governor.SetQuality(RenderQuality::High);
    Play(governor, 20.0f, [](float) { return 0.2f; });
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::CEILING);
    governor.SetQuality(RenderQuality::Low);
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::FLOOR);
    Play(governor, 20.0f, [](float) { return 0.005f; });
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::FLOOR);
    // Back to automatic: from the top again.
    governor.SetQuality(RenderQuality::Auto);
    EXPECT_FLOAT_EQ(governor.Scale(), RenderScaleGovernor::CEILING);
}

TEST(RenderScaleGovernor, AChosenFloorIsWhereSlowFramesAndLowEnd) {
    RenderScaleGovernor governor(0.25f);
    Play(governor, 30.0f, [](float) { return 0.15f; });
    EXPECT_FLOAT_EQ(governor.Scale(), 0.25f);
    governor.SetQuality(RenderQuality::High);
    governor.SetQuality(RenderQuality::Low);
    EXPECT_FLOAT_EQ(governor.Scale(), 0.25f);
}

} // namespace
