/*
 * Runs one frame on a bare runtime and expects one counted.
 */
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

TEST(Smoke, RuntimeFrames) {
    Engine::Runtime world;
    world.Frame(0.016f);
    EXPECT_EQ(Engine::Time::FrameCount(), 1u);
}
