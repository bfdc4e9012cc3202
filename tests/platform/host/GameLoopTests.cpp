/*
 * Runs the game loop on a headless host and checks what one Tick does to the world, the render
 * device and the window, then checks the arithmetic of the frame statistics. A test sets the state
 * of the fake window or pushes an event, ticks with a fixed step of 0.02 seconds, and reads the
 * result from the world's clock, the draw recorder and the present count. No real window or time
 * is involved, so the counts are exact.
 */
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/host/FrameStatistics.h"
#include "platform/host/GameLoop.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// The loop is built from the host, the world and the atlas, so it has to stay the last member:
// members are constructed in declaration order and destroyed in reverse.
struct Loop {
    Testing::TestWorld test;
    Engine::HeadlessHost host;
    Engine::SpriteAtlas atlas;
    Engine::GameLoop loop{host, test.world, atlas};

    double Clock() { return test.world.GetClock().unscaledTime; }
};

Engine::InputEvent InputOf(Engine::InputEventType type) {
    Engine::InputEvent event;
    event.type = type;
    return event;
}

} // namespace

TEST(GameLoop, EachTickSimulatesPreparesDrawsAndPresents) {
    Loop loop;
    // The headless device wants no frames until asked, and without this line nothing would be
    // prepared or drawn.
    loop.host.Recorder().SetWantsFrames(true);
    loop.test.Create("Craft")->AddComponent<Engine::SpriteRenderer>(Engine::Sprite{1, {1, 1}, {0.5f, 0.5f}});
    EXPECT_TRUE(loop.loop.Tick(0.02f));
    EXPECT_EQ(loop.test.world.GetClock().frameCount, 1u);
    EXPECT_EQ(loop.loop.LastFrame().sprites.size(), 1u);
    EXPECT_EQ(loop.host.Recorder().FramesDrawn(), 1);
    EXPECT_EQ(loop.host.Headless().PresentCount(), 1);
    EXPECT_EQ(loop.loop.Statistics().Frames(), 1u);
    EXPECT_EQ(loop.loop.Statistics().SpritesMax(), 1u);
}

TEST(GameLoop, ADeviceThatWantsNoFramesIsGivenNoneWhileTheWorldRunsOn) {
    Loop loop;
    ASSERT_FALSE(loop.host.GetRenderDevice().WantsFrames()) << "headless, until asked";
    loop.test.Create("Craft")->AddComponent<Engine::SpriteRenderer>(Engine::Sprite{1, {1, 1}, {0.5f, 0.5f}});
    EXPECT_TRUE(loop.loop.Tick(0.02f));
    EXPECT_EQ(loop.test.world.GetClock().frameCount, 1u);
    EXPECT_TRUE(loop.loop.LastFrame().sprites.empty()) << "not prepared";
    EXPECT_EQ(loop.host.Recorder().FramesDrawn(), 0);
    // The window is still presented, even though the device was given no frame to draw.
    EXPECT_EQ(loop.host.Headless().PresentCount(), 1);
    EXPECT_EQ(loop.loop.Statistics().Frames(), 1u);
    EXPECT_FALSE(loop.test.world.IsDrawn()) << "the world is told its frames go unseen";
    loop.host.Recorder().SetWantsFrames(true);
    loop.loop.Tick(0.02f);
    EXPECT_TRUE(loop.test.world.IsDrawn());
}

TEST(GameLoop, TheWorldHoldsStillWhileTheWindowHasLostFocus) {
    Loop loop;
    loop.loop.Tick(0.02f);
    loop.host.Headless().SetFocused(false);
    loop.loop.Tick(0.02f);
    loop.loop.Tick(0.02f);
    EXPECT_TRUE(loop.loop.IsHeldByFocusLoss());
    EXPECT_NEAR(loop.Clock(), 0.02, 1e-9);
    loop.host.Headless().SetFocused(true);
    loop.loop.Tick(0.02f);
    EXPECT_FALSE(loop.loop.IsHeldByFocusLoss());
    EXPECT_NEAR(loop.Clock(), 0.04, 1e-6);
}

TEST(GameLoop, EventsReachTheWorldForOneFrameAndAQuitEndsTheLoop) {
    Loop loop;
    loop.host.Headless().Push(InputOf(Engine::InputEventType::KeyDown));
    EXPECT_TRUE(loop.loop.Tick(0.02f));
    // The event is still readable after its own Tick, and the next Tick replaces it with an empty
    // queue.
    EXPECT_EQ(loop.test.world.Input().events.Size(), 1u);
    EXPECT_TRUE(loop.loop.Tick(0.02f));
    EXPECT_EQ(loop.test.world.Input().events.Size(), 0u);
    loop.host.Headless().Push(InputOf(Engine::InputEventType::QuitRequested));
    EXPECT_FALSE(loop.loop.Tick(0.02f));
}

TEST(GameLoop, TheScreenFollowsTheWindow) {
    Loop loop;
    loop.host.Headless().Resize(800, 1280);
    loop.loop.Tick(0.02f);
    EXPECT_EQ(loop.test.world.GetScreen().width, 800);
    EXPECT_EQ(loop.test.world.GetScreen().height, 1280);
}

// The clock still counts the frame, but the window is not presented while it is minimised.
TEST(GameLoop, AMinimisedWindowSimulatesButDrawsNothing) {
    Loop loop;
    loop.host.Headless().SetMinimized(true);
    loop.loop.Tick(0.02f);
    EXPECT_EQ(loop.test.world.GetClock().frameCount, 1u);
    EXPECT_EQ(loop.host.Headless().PresentCount(), 0);
}

TEST(FrameStatistics, PercentilesAndMaximaFromTheHistogram) {
    Engine::FrameStatistics statistics;
    // With no frames recorded, a percentile is 0.
    EXPECT_EQ(statistics.CpuPercentile(0.99), 0.0);
    // Each frame's wall-clock time is twice its processor time: the two are kept apart.
    for (int i = 0; i < 98; ++i) statistics.Record({1.0, 2.0}, 3, 10, 0);
    statistics.Record({5.0, 10.0}, 9, 2, 40);
    statistics.Record({1000.0, 2000.0}, 1, 1, 1); // beyond the histogram: counted in its last bin
    EXPECT_EQ(statistics.Frames(), 100u);
    // A percentile is the upper edge of the bin it falls in, and bins are 0.01 ms wide, so frames
    // of 1.0 ms read as 1.01. Of the 100 frames, number 99 is the 5.0 ms one, and number 100 sits
    // in the last bin, which ends at 200.
    EXPECT_NEAR(statistics.CpuPercentile(0.5), 1.01, 1e-9);
    EXPECT_NEAR(statistics.CpuPercentile(0.99), 5.01, 1e-9);
    EXPECT_NEAR(statistics.CpuPercentile(1.0), 200.0, 1e-9);
    // The mean uses the exact times and not the bins, so the 1000 ms frame counts in full: 1103 /
    // 100 = 11.03.
    EXPECT_NEAR(statistics.MeanCpuMilliseconds(), (98.0 + 5.0 + 1000.0) / 100.0, 1e-9);
    EXPECT_NEAR(statistics.WallPercentile(0.5), 2.01, 1e-9);
    EXPECT_NEAR(statistics.WallPercentile(0.99), 10.01, 1e-9);
    EXPECT_NEAR(statistics.MeanWallMilliseconds(), (196.0 + 10.0 + 2000.0) / 100.0, 1e-9);
    // The maxima are kept apart and need not come from one frame: 9 draw calls and 40 particles
    // are from the 5 ms frame, 10 sprites from the ordinary ones.
    EXPECT_EQ(statistics.DrawCallsMax(), 9u);
    EXPECT_EQ(statistics.SpritesMax(), 10u);
    EXPECT_EQ(statistics.ParticlesMax(), 40u);
}
