/*
 * Checks how the view for a frame comes about: the live virtual camera with the highest priority
 * sets the pose, the main camera adopts it, and noise is added only to the picture. The tests step
 * the world and compare the resulting frame with the pose of the rig and with the main camera's
 * mapping between screen and world. The last two tests cover the noise generator on its own and
 * the size of the render target.
 */
#include "RenderTestSupport.h"
#include "platform/math/MathOps.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"

#include <cmath>

namespace RenderTesting {
namespace {

// The main camera is left where it was created while the rig is moved and turned, so a main camera
// found at the rig's pose must have followed it.
struct Cameras : RenderFixture {
    Camera* main = nullptr;
    VirtualCamera* rig = nullptr;
    Cameras() {
        main = t.Create("Main Camera")->AddComponent<Camera>(8.0f);
        main->SetBackgroundColor({0.1f, 0.0f, 0.2f, 1});
        SceneObject* rigObject = t.Create("Rig");
        rigObject->GetTransform().SetPosition({3, -2});
        rigObject->GetTransform().SetAngle(10);
        rig = rigObject->AddComponent<VirtualCamera>();
    }
};

TEST_F(Cameras, WithoutNoiseTheViewIsExactlyTheRigsPose) {
    Step(10);
    // Compared exactly rather than within a tolerance: without noise not even a tiny offset may
    // reach the view.
    EXPECT_EQ(frame.camera.position, (Vector2{3, -2}));
    EXPECT_EQ(frame.camera.angle, 10.0f);
    EXPECT_EQ(frame.camera.orthographicSize, 8.0f);
    EXPECT_EQ(frame.camera.background, (Color{0.1f, 0.0f, 0.2f, 1}));
    // The main camera follows the rig, so pointer mapping matches the picture.
    EXPECT_EQ(main->GetTransform().Position(), (Vector2{3, -2}));
    const Screen& screen = t.world.GetScreen();
    const Vector3 centre = main->ScreenToWorldPoint({screen.width * 0.5f, screen.height * 0.5f, 0});
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -2.0f, 1e-4f);
    // Screen y = 0 is the top edge. It maps to 8 units, the orthographic size, above the centre
    // along the camera's own up axis, which is turned by 10 degrees.
    const Vector3 top = main->ScreenToWorldPoint({screen.width * 0.5f, 0, 0});
    ExpectNear(Vector2{top.x, top.y}, Vector2{3, -2} + Rotate({0, 8}, 10), 1e-3f);
}

// The half width is the half height times the aspect. At 1280x720 it is 8 * 1.78 = 14.2, enough
// already. A square screen gives only 8, so the half height grows to 9; at 720x1280 it becomes 9 /
// 0.5625 = 16.
TEST_F(Cameras, AMinimumHalfWidthGrowsTheViewOnlyOnScreensTooNarrowForIt) {
    main->SetMinimumHalfWidth(9.0f);
    // With the view upright, the right edge differs from the centre in x alone, which the distance
    // check below relies on.
    rig->GetTransform().SetAngle(0);
    struct Case {
        int width, height;
        float halfHeight;
    };
    for (const Case c : {Case{1280, 720, 8.0f}, Case{1000, 1000, 9.0f}, Case{720, 1280, 16.0f}}) {
        Screen& screen = t.world.GetScreen();
        // Window and drawable sizes are set alike, so the pointer and the picture share one
        // aspect.
        screen.width = screen.drawableWidth = c.width;
        screen.height = screen.drawableHeight = c.height;
        Step();
        EXPECT_NEAR(frame.camera.orthographicSize, c.halfHeight, 1e-4f) << c.width << "x" << c.height;
        // The pointer maps through the same view: the right edge is at least the minimum half width away.
        const Vector3 right = main->ScreenToWorldPoint({static_cast<float>(c.width), c.height * 0.5f, 0});
        EXPECT_NEAR(right.x - 3.0f, c.halfHeight * c.width / c.height, 1e-3f) << c.width << "x" << c.height;
        const Vector2 back = main->WorldToScreenPoint({right.x, right.y});
        EXPECT_NEAR(back.x, static_cast<float>(c.width), 1e-2f);
    }
}

// The bounds are gain times maximum: 2 * 0.25 = 0.5 per axis and 2 * 1.5 = 3 degrees. Throughout,
// the main camera must stay at the rig's pose, so that aiming with the pointer is not disturbed by
// the shake.
TEST_F(Cameras, NoiseShakesThePictureWithinItsBoundsButNotThePointer) {
    rig->Noise().SetAmplitudeGain(2.0f);
    rig->Noise().SetFrequencyGain(1.0f);
    rig->Noise().SetMaxOffset(0.25f);
    rig->Noise().SetMaxAngle(1.5f);
    float largest = 0.0f;
    Vector2 previous;
    float largestStep = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        const Vector2 offset = frame.camera.position - Vector2{3, -2};
        ASSERT_LE(std::abs(offset.x), 0.5f + 1e-4f);
        ASSERT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        ASSERT_LE(std::abs(frame.camera.angle - 10.0f), 3.0f + 1e-4f);
        largest = std::max(largest, offset.Magnitude());
        // The first frame has no predecessor to measure a step from.
        if (i > 0) largestStep = std::max(largestStep, (frame.camera.position - previous).Magnitude());
        previous = frame.camera.position;
        ASSERT_EQ(main->GetTransform().Position(), (Vector2{3, -2})) << "the pointer maps without shake";
    }
    EXPECT_GT(largest, 0.1f) << "it does shake";
    // Offsets can lie up to 1.4 units apart; a frame of smooth noise moves far less.
    EXPECT_LT(largestStep, 0.2f) << "smoothly, not jumping between frames";
}

// Goes through the fallbacks in order: the close-up wins with priority 10, disabling it hands the
// view back to the rig on the next step, and with both off nothing overrides the position given to
// the main camera.
TEST_F(Cameras, TheHighestPriorityLiveRigWinsAndWithoutOneTheCameraStays) {
    SceneObject* other = t.Create("Close-up");
    other->GetTransform().SetPosition({-5, 5});
    auto* closeUp = other->AddComponent<VirtualCamera>(10);
    Step();
    EXPECT_EQ(frame.camera.position, (Vector2{-5, 5}));
    closeUp->SetEnabled(false);
    Step();
    EXPECT_EQ(frame.camera.position, (Vector2{3, -2}));
    rig->SetEnabled(false);
    main->GetTransform().SetPosition({1, 1});
    Step();
    EXPECT_EQ(frame.camera.position, (Vector2{1, 1}));
}

TEST(CameraNoise, ZeroAmplitudeIsExactlyStillAndFrequencyGainSetsThePace) {
    CameraNoise still;
    still.SetAmplitudeGain(0.0f);
    for (int i = 0; i < 50; ++i) {
        still.Advance(0.02f);
        ASSERT_EQ(still.Offset(), Vector2{});
        ASSERT_EQ(still.AngleOffset(), 0.0f);
    }
    // Twice the frequency gain over half the time reaches the same point of the noise.
    CameraNoise slow(3), fast(3);
    slow.SetAmplitudeGain(1.0f);
    fast.SetAmplitudeGain(1.0f);
    fast.SetFrequencyGain(2.0f);
    slow.Advance(0.7f);
    fast.Advance(0.35f);
    ExpectNear(slow.Offset(), fast.Offset(), 1e-5f);
    EXPECT_NE(slow.Offset(), CameraNoise(4).Offset()) << "seeds differ";
}

TEST_F(RenderFixture, RenderHeightKeepsTheWindowsAspect) {
    Screen& screen = t.world.GetScreen();
    screen.drawableWidth = 2560;
    screen.drawableHeight = 1440;
    Prepare();
    // Zero by zero is what the frame carries as long as no render height has been set.
    EXPECT_EQ(frame.renderWidth, 0);
    EXPECT_EQ(frame.renderHeight, 0);
    RenderWorld::Of(t.world).SetRenderHeight(360);
    Prepare();
    // The width follows from the window's aspect: 360 * 2560 / 1440 = 640.
    EXPECT_EQ(frame.renderWidth, 640);
    EXPECT_EQ(frame.renderHeight, 360);
    screen.drawableWidth = 1000; // an odd window: the width rounds
    screen.drawableHeight = 700;
    Prepare();
    // 360 * 1000 / 700 is 514.29, which becomes 514.
    EXPECT_EQ(frame.renderWidth, 514);
}

} // namespace
} // namespace RenderTesting
