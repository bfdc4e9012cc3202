/*
 * Checks that a camera shake drives the amplitude gain of the virtual camera's noise and fades it
 * to zero over its duration. Each test builds a fresh world with the camera and the shake on one
 * object, calls Shake, runs frames, and reads the gain back from the camera. Frames last 0.02 s,
 * so 25 of them make half a second. The player's strength is set through the class, not through an
 * object, so a test that changes it has to put it back.
 */
#include "effects/CameraShake.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using General::Camera::CameraShake;

namespace {

struct ShakenCamera {
    Testing::TestWorld test;
    Engine::VirtualCamera* camera;
    CameraShake* shake;

    ShakenCamera() {
        Engine::SceneObject* object = test.Create("Virtual Camera");
        camera = object->AddComponent<Engine::VirtualCamera>();
        shake = object->AddComponent<CameraShake>();
    }
    float Gain() const { return camera->Noise().AmplitudeGain(); }
};

} // namespace

TEST(CameraShake, IsTheInstanceAndDecaysLinearlyOnScaledTime) {
    ShakenCamera camera;
    EXPECT_EQ(CameraShake::Instance(), camera.shake);
    camera.shake->Shake(4.0f, 1.0f);
    EXPECT_EQ(camera.Gain(), 4.0f);
    camera.test.RunFrames(25); // half a second
    EXPECT_NEAR(camera.Gain(), 2.0f, 1e-4f);
    // That makes 53 frames, or 1.06 s, past the one-second duration, so the gain must be exactly
    // zero and not merely near it.
    camera.test.RunFrames(28);
    EXPECT_EQ(camera.Gain(), 0.0f);
    EXPECT_EQ(camera.shake->ShakeIntensity(), 0.0f);
}

TEST(CameraShake, AWeakerShakeNeverReplacesARunningStrongerOne) {
    struct Case {
        float second;
        float expectedGain;
    };
    // An equal shake does not count as weaker: a second 2.0 restarts the full gain, where a 1.0
    // leaves the first running at 2.0 * 0.9 = 1.8.
    for (const Case c : {Case{1.0f, 2.0f * 0.9f}, Case{2.0f, 2.0f}, Case{3.0f, 3.0f}}) {
        ShakenCamera camera;
        camera.shake->Shake(2.0f, 1.0f);
        camera.test.RunFrames(5); // the first has decayed to 1.8: still compared by its start
        camera.shake->Shake(c.second, 1.0f);
        camera.test.RunFrames(0);
        EXPECT_NEAR(camera.Gain(), c.expectedGain, 1e-4f) << c.second;
    }
}

TEST(CameraShake, ZeroDurationClearsOnTheSameFrameAndAnyShakeIsTakenAfter) {
    ShakenCamera camera;
    camera.shake->Shake(5.0f, 0.0f);
    camera.test.RunFrames(1);
    EXPECT_EQ(camera.Gain(), 0.0f);
    camera.shake->Shake(0.01f, 1.0f);
    EXPECT_EQ(camera.Gain(), 0.01f);
}

TEST(CameraShake, SlowMotionStretchesAShakeInRealTime) {
    ShakenCamera camera;
    camera.test.world.GetClock().timeScale = 0.5f;
    camera.shake->Shake(1.0f, 1.0f);
    camera.test.RunFor(1.0f);
    EXPECT_NEAR(camera.Gain(), 0.5f, 1e-4f);
    // In total 2.02 real seconds at half speed are 1.01 scaled seconds, just over the duration.
    camera.test.RunFor(1.02f);
    EXPECT_EQ(camera.Gain(), 0.0f);
}

// The player's shake strength scales what reaches the camera, not the shakes:
// a weaker shake still loses to a stronger one it cannot be told from on screen.
TEST(CameraShake, TheShakeStrengthScalesTheCameraNotTheContest) {
    ShakenCamera camera;
    CameraShake::SetStrength(0.0f);
    camera.shake->Shake(2.0f, 1.0f);
    EXPECT_EQ(camera.Gain(), 0.0f);
    camera.shake->Shake(1.0f, 1.0f);
    EXPECT_EQ(camera.shake->ShakeIntensity(), 2.0f);
    CameraShake::SetStrength(0.5f);
    camera.test.RunFrames(25);
    EXPECT_NEAR(camera.Gain(), 2.0f * 0.5f * 0.5f, 1e-4f) << "half strength of half the decay";
    CameraShake::SetStrength(1.0f);
}
