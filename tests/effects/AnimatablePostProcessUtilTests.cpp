/*
 * Exercises the component that animates a volume's colour grading, fringe and bloom, and checks
 * that it can return to the values it found. Each test builds a screen with known settings, starts
 * one or more animations, runs frames and reads the volume back. The component records the
 * settings when it is added, so the volume must be filled in first. Finished animations are
 * compared exactly when they should end on a recorded value, and with a tolerance while they are
 * still under way.
 */
#include "effects/AnimatablePostProcessUtil.h"
#include "platform/render/PostProcessVolume.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using General::Animation::AnimatablePostProcessParameters;
using General::Animation::AnimatablePostProcessUtil;

namespace {

struct Screen {
    // Holds the objects that the two raw pointers below refer to, so they are valid only as long
    // as this world is.
    Testing::TestWorld test;
    Engine::PostProcessVolume* volume;
    AnimatablePostProcessUtil* animator;

    explicit Screen(bool withBloom = true) {
        Engine::SceneObject* object = test.Create("Post Processing");
        volume = object->AddComponent<Engine::PostProcessVolume>();
        Engine::ColorAdjustments& grading = volume->Add<Engine::ColorAdjustments>();
        grading.SetPostExposure(0.5f);
        grading.SetContrast(10.0f);
        grading.SetSaturation(5.0f);
        grading.SetColorFilter({0.9f, 0.9f, 1.0f, 1.0f});
        volume->Add<Engine::ChromaticAberration>().SetIntensity(0.1f);
        if (withBloom) {
            volume->Add<Engine::Bloom>().SetIntensity(2.0f);
            volume->Get<Engine::Bloom>()->SetTint({0.3f, 0.6f, 1.0f, 1.0f});
        }
        // Must stay last: values set after this would not be part of the recorded starting point.
        animator = object->AddComponent<AnimatablePostProcessUtil>();
    }
    Engine::ColorAdjustments& Grading() { return *volume->Get<Engine::ColorAdjustments>(); }
    float Exposure() { return Grading().PostExposure(); }
};

// Filled by position: filter colour, contrast 40, saturation -60, hue shift 30, fringe intensity
// 0.8 and bloom intensity 6.
const AnimatablePostProcessParameters BULLET_TIME{{0.6f, 1.0f, 0.8f, 1.0f}, 40.0f, -60.0f, 30.0f, 0.8f, 6.0f};

} // namespace

TEST(AnimatablePostProcessUtil, RecordsTheVolumeAndStaysAcrossSceneLoads) {
    Screen screen;
    EXPECT_EQ(AnimatablePostProcessUtil::Instance(), screen.animator);
    EXPECT_EQ(screen.animator->InitialExposure(), 0.5f);
    EXPECT_EQ(screen.animator->InitialContrast(), 10.0f);
    EXPECT_EQ(screen.animator->InitialChromaticIntensity(), 0.1f);
    EXPECT_EQ(screen.animator->InitialBloomTintColor(), (Engine::Color{0.3f, 0.6f, 1.0f, 1.0f}));
    EXPECT_EQ(screen.animator->Object().OwningScene(), &screen.test.world.PersistentScene());

    Engine::SceneObject* second = screen.test.Create("Post Processing");
    second->AddComponent<Engine::PostProcessVolume>();
    second->AddComponent<AnimatablePostProcessUtil>();
    // Checked before any frame has run, so the removal cannot be waiting for the end of a frame.
    EXPECT_FALSE(second->IsAlive()); // a duplicate removes itself at once
    EXPECT_EQ(AnimatablePostProcessUtil::Instance(), screen.animator);
}

TEST(AnimatablePostProcessUtil, FadeInStartsAtTheGivenExposureAndEndsAtTheInitialOne) {
    Screen screen;
    screen.animator->FadeIn(-10.0f, 3.0f);
    screen.test.RunFrames(1);
    // The first frame writes the start value itself, before any time has counted.
    EXPECT_EQ(screen.Exposure(), -10.0f);
    screen.test.RunFor(3.0f);
    EXPECT_NEAR(screen.Exposure(), 0.5f, 1e-3f);
    // Rounding in the summed frame times can leave the fade a hair short at 3 seconds, so the
    // exact check waits for one more second.
    screen.test.RunFor(1.0f);
    EXPECT_EQ(screen.Exposure(), 0.5f);
}

TEST(AnimatablePostProcessUtil, AFlashOverridesAFadeWhileItRuns) {
    Screen screen;
    screen.animator->FadeOut(-10.0f, 1.0f);
    screen.animator->ScreenFlashUp({1, 1, 1, 1}, 3.0f, 10 * Testing::TestWorld::FRAME);
    screen.test.RunFrames(6);
    // The first frame is step 0, so the sixth is step 5 of 10: halfway from 0.5 to 3.0, which is
    // 1.75.
    EXPECT_NEAR(screen.Exposure(), 0.5f + (3.0f - 0.5f) * 0.5f, 1e-4f);
    screen.test.RunFrames(7); // the flash is over: the fade writes again, at its 13th frame
    // The fade kept counting while hidden by the flash. At step 12 it is 0.24 of the way, giving
    // -2.02; a paused fade would be much nearer 0.5.
    EXPECT_NEAR(screen.Exposure(), 0.5f + (-10.0f - 0.5f) * (12 * 0.02f), 1e-3f);
}

TEST(AnimatablePostProcessUtil, AFlashLeftAloneKeepsItsLastValues) {
    Screen screen;
    screen.animator->ScreenFlashUp({1, 0, 0, 1}, 2.0f, 0.1f);
    screen.test.RunFor(0.5f);
    // Nothing restores the screen after a flash up, so a caller who wants the old look back must
    // start the way down.
    EXPECT_FLOAT_EQ(screen.Exposure(), 2.0f);
    EXPECT_EQ(screen.Grading().ColorFilter(), (Engine::Color{1, 0, 0, 1}));
}

TEST(AnimatablePostProcessUtil, GradingDownWithTheSameRecordReturnsExactlyToTheStart) {
    Screen screen;
    screen.animator->AnimateUpPostProcessing(BULLET_TIME, 0.2f);
    screen.test.RunFor(0.3f);
    EXPECT_FLOAT_EQ(screen.Grading().Saturation(), -60.0f);
    EXPECT_FLOAT_EQ(screen.volume->Get<Engine::Bloom>()->Intensity(), 6.0f);
    screen.animator->AnimateDownPostProcessing(BULLET_TIME, 0.2f);
    screen.test.RunFor(0.3f);
    // Exact comparison is intended: the end must be the recorded value, not a blend that rounding
    // could shift.
    EXPECT_EQ(screen.Grading().Contrast(), 10.0f);
    EXPECT_EQ(screen.Grading().Saturation(), 5.0f);
    EXPECT_EQ(screen.Grading().HueShift(), 0.0f);
    EXPECT_EQ(screen.Grading().ColorFilter(), (Engine::Color{0.9f, 0.9f, 1.0f, 1.0f}));
    EXPECT_EQ(screen.volume->Get<Engine::ChromaticAberration>()->Intensity(), 0.1f);
    EXPECT_EQ(screen.volume->Get<Engine::Bloom>()->Intensity(), 2.0f);
}

TEST(AnimatablePostProcessUtil, GradingFollowsTheTimeScale) {
    Screen screen;
    screen.test.world.GetClock().timeScale = 0.25f;
    screen.animator->AnimateUpPostProcessing(BULLET_TIME, 1.0f);
    // At a quarter speed, 3.9 seconds count as 0.975 of the one-second animation. The next 0.2
    // seconds bring it to 1.025 and finish it.
    screen.test.RunFor(3.9f);
    EXPECT_LT(screen.Grading().Contrast(), 40.0f);
    screen.test.RunFor(0.2f);
    EXPECT_EQ(screen.Grading().Contrast(), 40.0f);
}

TEST(AnimatablePostProcessUtil, AVolumeWithoutBloomIsAcceptedAndItsSettersDoNothing) {
    Screen screen(false);
    EXPECT_EQ(screen.animator->InitialBloomIntensity(), 0.0f);
    EXPECT_EQ(screen.animator->InitialBloomTintColor(), (Engine::Color{0, 0, 0, 0}));
    screen.animator->SetBloomTintColor({1, 0, 0, 1});
    screen.animator->AnimateUpPostProcessing(BULLET_TIME, 0.1f);
    screen.test.RunFor(0.2f);
    // Animating towards a bloom of 6 must not add the missing effect, while the other settings
    // still reach their targets.
    EXPECT_FALSE(screen.volume->Has<Engine::Bloom>());
    EXPECT_FLOAT_EQ(screen.Grading().Contrast(), 40.0f);
}

// Reduced flashing: a flash and the bullet-time fringe go a share of their way
// and still come back exactly to the recorded values.
TEST(AnimatablePostProcessUtil, ASoftenedFlashAndFringeGoPartWayAndComeBackExactly) {
    Screen screen;
    // Static, so it outlives this screen and would affect later tests if it were not put back to 1
    // below.
    AnimatablePostProcessUtil::SetFlashStrength(0.25f);
    screen.animator->ScreenFlashUp({0.0f, 1.0f, 0.0f, 1.0f}, 4.5f, 0.1f);
    screen.animator->AnimateUpPostProcessing(BULLET_TIME, 0.1f);
    screen.test.RunFor(0.2f);
    // A quarter of the way from 0.5 to 4.5 is 1.5.
    EXPECT_NEAR(screen.Exposure(), 0.5f + 4.0f * 0.25f, 1e-5f);
    // Both animations write the filter. The red left is the flash's 0.675, not the grading's 0.6,
    // so the flash's value stands.
    EXPECT_NEAR(screen.Grading().ColorFilter().r, 0.9f * 0.75f, 1e-5f);
    EXPECT_NEAR(screen.volume->Get<Engine::ChromaticAberration>()->Intensity(), 0.1f + 0.7f * 0.25f, 1e-5f);
    EXPECT_EQ(screen.Grading().Saturation(), -60.0f) << "the rest of the grading is not a flash";

    screen.animator->ScreenFlashDown({0.0f, 1.0f, 0.0f, 1.0f}, 4.5f, 0.1f);
    screen.animator->AnimateDownPostProcessing(BULLET_TIME, 0.1f);
    screen.test.RunFor(0.2f);
    // Restored only after both ways down have finished, so they run at the same strength as the
    // ways up.
    AnimatablePostProcessUtil::SetFlashStrength(1.0f);
    EXPECT_EQ(screen.Exposure(), 0.5f);
    EXPECT_EQ(screen.Grading().ColorFilter(), (Engine::Color{0.9f, 0.9f, 1.0f, 1.0f}));
    EXPECT_EQ(screen.volume->Get<Engine::ChromaticAberration>()->Intensity(), 0.1f);
}
