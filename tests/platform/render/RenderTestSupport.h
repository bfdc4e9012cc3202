/*
 * Gives the render tests a small world to step, a frame prepared from it, and colour and vector
 * comparisons with a tolerance.
 */
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace RenderTesting {

using namespace Engine;

// A headless world and the frame it would show after each stepped frame.
struct RenderFixture : ::testing::Test {
    Testing::TestWorld t;
    RenderFramePreparer preparer;
    RenderFrame frame;

    // Prepares the frame once, after the last of the stepped frames. The reference is to the
    // member, so the next call overwrites what it shows.
    const RenderFrame& Step(int frames = 1, float frameTime = Testing::TestWorld::FRAME) {
        t.RunFrames(frames, frameTime);
        preparer.Prepare(t.world, frame);
        return frame;
    }
    // Prepares again without letting time pass, for changes that must show at once.
    const RenderFrame& Prepare() {
        preparer.Prepare(t.world, frame);
        return frame;
    }
};

// The tolerance is absolute and applies to each component separately.
inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

} // namespace RenderTesting
