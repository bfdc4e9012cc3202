/*
 * Starts outlines, fades and saw spins on a single sprite, steps a test world by whole frames and
 * compares the values reached with ones worked out by hand. Durations are multiples of the frame
 * or step, so one frame is a known share of the way. The three effects count time differently: an
 * outline glide delivers its start value on the first frame, a fade has already moved by then and
 * runs on real time, and a saw ramps by physics steps that follow the time scale. Tests of changes
 * in mid-course rely on those differences.
 */
#include "effects/AnimatedOutline.h"
#include "effects/Outline.h"
#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using General::Animation::SpriteFade;
using General::Animation::WoodSawAnimation;
using General::Shader::AnimatedOutline;
using General::Shader::Outline;

namespace {

// The world owns the object and its components, so the two pointers hold as long as this struct
// does.
struct OutlinedSprite {
    Testing::TestWorld test;
    Engine::SpriteRenderer* renderer;
    AnimatedOutline* outline;

    OutlinedSprite() {
        Engine::SceneObject* object = test.Create("Saw");
        renderer = object->AddComponent<Engine::SpriteRenderer>();
        Engine::MaterialPropertyBlock material;
        material.SetFloat(Outline::ThicknessPropertyName, 0.7f); // the material's own value
        material.SetFloat("Glow", 3.0f);
        // Set before the outline is added, so that the outline meets a renderer that already has a
        // thickness and an unrelated value of its own.
        renderer->SetPropertyBlock(material);
        outline = object->AddComponent<AnimatedOutline>();
    }
    // Asks the renderer for its block instead of the outline for its value, so a write that
    // stopped at the component would be noticed.
    float RendererThickness() const {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat(Outline::ThicknessPropertyName);
    }
};

} // namespace

TEST(Outline, StartsAtZeroWhateverTheMaterialSays) {
    OutlinedSprite sprite;
    EXPECT_EQ(sprite.outline->Thickness(), 0.0f);
    EXPECT_EQ(sprite.outline->InitialThickness(), 0.0f);
}

TEST(Outline, ThicknessOutsideZeroToOneIsIgnored) {
    struct Case {
        float written;
        float expected;
    };
    // A refused value leaves the 0.4 written before it; it is not clamped, or -0.1 would give 0
    // and 1.5 would give 1. Both ends of the range are accepted.
    for (const Case c : {Case{-0.1f, 0.4f}, Case{1.5f, 0.4f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        OutlinedSprite sprite;
        sprite.outline->SetThickness(0.4f);
        sprite.outline->SetThickness(c.written);
        EXPECT_EQ(sprite.outline->Thickness(), c.expected) << c.written;
        EXPECT_EQ(sprite.RendererThickness(), c.expected) << c.written;
    }
}

// The renderer holds one block for its overrides, so each write has to start from the present
// block. Setting a fresh one would drop Glow, and the thickness write would drop the colour.
TEST(Outline, WritesKeepTheRenderersOtherOverrides) {
    OutlinedSprite sprite;
    sprite.outline->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    sprite.outline->SetThickness(0.5f);
    Engine::MaterialPropertyBlock block;
    sprite.renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("Glow"), 3.0f);
    EXPECT_EQ(block.GetColor(Outline::ColorPropertyName), (Engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(block.GetFloat(Outline::ThicknessPropertyName), 0.5f);
}

TEST(AnimatedOutline, GlidesAndRestartsFromTheLastWrittenThickness) {
    OutlinedSprite sprite;
    // Ten frames for the whole way, so a frame is worth 0.1.
    sprite.outline->AnimateTo(1.0f, 10 * Testing::TestWorld::FRAME);
    sprite.test.RunFrames(5); // t = 0 .. 0.4 delivered
    EXPECT_NEAR(sprite.outline->Thickness(), 0.4f, 1e-5f);
    sprite.outline->AnimateTo(0.0f, 4 * Testing::TestWorld::FRAME);
    sprite.test.RunFrames(1); // t = 0: from 0.4, not from 1
    EXPECT_NEAR(sprite.outline->Thickness(), 0.4f, 1e-5f);
    // The four frames after the start value bring 0.3, 0.2, 0.1 and 0; the fifth is to spare.
    sprite.test.RunFrames(5);
    EXPECT_EQ(sprite.outline->Thickness(), 0.0f);
    EXPECT_FALSE(sprite.outline->IsAnimating());
}

// The glide passes through the same range check as a direct write, so it ends on the last step
// that was still valid, which need not be the limit. Here a step lands on 1.0 exactly; over three
// frames the steps would be 0, 0.67, 1.33 and 2, and the outline would stay at 0.67.
TEST(AnimatedOutline, TargetOutsideTheRangeStopsAtTheLastValidValue) {
    OutlinedSprite sprite;
    sprite.outline->AnimateTo(2.0f, 4 * Testing::TestWorld::FRAME); // 0, 0.5, 1.0, then 1.5 and 2.0 refused
    sprite.test.RunFrames(6);
    EXPECT_EQ(sprite.outline->Thickness(), 1.0f);
}

namespace {

// The alpha given at the start decides whether the sprite counts as shown or hidden, and ten
// frames of fade make a frame worth 0.1.
struct FadingSprite {
    Testing::TestWorld test;
    Engine::SpriteRenderer* renderer;
    SpriteFade* fade;

    explicit FadingSprite(float alpha) {
        Engine::SceneObject* object = test.Create("Craft");
        // Three different channels, none of them 1, so that a fade that touched more than alpha
        // would show.
        renderer = object->AddComponent<Engine::SpriteRenderer>(Engine::Sprite{},
                                                                Engine::Color{0.2f, 0.4f, 0.6f, alpha});
        fade = object->AddComponent<SpriteFade>();
        fade->SetAnimationDuration(10 * Testing::TestWorld::FRAME);
    }
    float Alpha() const { return renderer->GetColor().a; }
};

} // namespace

TEST(SpriteFade, ShowingASpriteAlreadyShownDoesNothing) {
    FadingSprite sprite(1.0f);
    sprite.fade->ShowAnimated(true);
    EXPECT_FALSE(sprite.fade->IsAnimating());
    sprite.test.RunFrames(3);
    EXPECT_EQ(sprite.Alpha(), 1.0f);
}

// Anything short of full alpha may be faded in, and the fade begins at 0, not at the alpha found:
// the first frame gives 0.1 although the sprite stood at 0.999.
TEST(SpriteFade, FadesInFromZeroAndSnapsAtTheEnd) {
    FadingSprite sprite(0.999f); // counts as hidden
    sprite.fade->ShowAnimated(true);
    sprite.test.RunFrames(1);
    EXPECT_NEAR(sprite.Alpha(), 0.1f, 1e-5f);
    sprite.test.RunFrames(4);
    EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-5f);
    sprite.test.RunFrames(7); // one frame to spare: the ticker sums float frame times
    EXPECT_EQ(sprite.Alpha(), 1.0f);
    EXPECT_FALSE(sprite.fade->IsAnimating());
    EXPECT_EQ(sprite.renderer->GetColor().r, 0.2f); // colour kept
}

// Hiding reaches 0.5 after five frames. The new fade takes its start from its direction and not
// from the sprite, so the next frame gives 0.1, where carrying on from the present alpha would
// give 0.6.
TEST(SpriteFade, ReversingHalfWayRestartsFromTheFarEnd) {
    FadingSprite sprite(1.0f);
    sprite.fade->ShowAnimated(false);
    sprite.test.RunFrames(5);
    EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-5f);
    sprite.fade->ShowAnimated(true);
    sprite.test.RunFrames(1);
    EXPECT_NEAR(sprite.Alpha(), 0.1f, 1e-5f); // jumped down: fades in from 0
}

// Show changes the alpha and the direction but leaves the clock of the running fade alone. Three
// frames had passed, so the fourth sets 4/10 = 0.4 on the way to shown, and the sprite dips from 1
// before it rises again.
TEST(SpriteFade, ShowDuringAFadeSetsAtOnceButTheFadeRunsOn) {
    FadingSprite sprite(1.0f);
    sprite.fade->ShowAnimated(false);
    sprite.test.RunFrames(3);
    sprite.fade->Show(true);
    EXPECT_EQ(sprite.Alpha(), 1.0f);
    EXPECT_TRUE(sprite.fade->IsAnimating());
    sprite.test.RunFrames(1); // toward shown now, from its elapsed time: 0.4
    EXPECT_NEAR(sprite.Alpha(), 0.4f, 1e-5f);
    sprite.test.RunFrames(10);
    EXPECT_EQ(sprite.Alpha(), 1.0f);
}

// A duration of zero must not be divided by; the fade still takes one frame to arrive.
TEST(SpriteFade, ZeroDurationEndsOnTheNextFrame) {
    FadingSprite sprite(1.0f);
    sprite.fade->SetAnimationDuration(0.0f);
    sprite.fade->ShowAnimated(false);
    sprite.test.RunFrames(1);
    EXPECT_EQ(sprite.Alpha(), 0.0f);
    EXPECT_FALSE(sprite.fade->IsAnimating());
}

TEST(SpriteFade, FadesOnRealTimeAndColourReplacesAlpha) {
    FadingSprite sprite(1.0f);
    sprite.test.world.GetClock().timeScale = 0.25f;
    sprite.fade->ShowAnimated(false);
    sprite.test.RunFrames(5);
    // Five frames at a quarter of the speed would have brought the alpha to 0.875 on game time;
    // 0.5 shows that the time scale is not applied.
    EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-5f);
    // The colour is taken with its alpha, and setting it does not end the fade.
    sprite.fade->SetColor({1, 1, 1, 0.9f});
    EXPECT_EQ(sprite.Alpha(), 0.9f);
    EXPECT_TRUE(sprite.fade->IsAnimating());
}

namespace {

// The world's frame is 0.02 s, the same as the physics step, so running one frame runs one step of
// the saw.
struct Saw {
    Testing::TestWorld test{0.02f};
    WoodSawAnimation* saw;

    Saw(float up, float down) {
        saw = test.Create("Saw")->AddComponent<WoodSawAnimation>();
        saw->SetMaxRotationSpeed(500.0f);
        saw->SetTimeToReachMaxSpeed(up);
        saw->SetTimeToReachMinSpeed(down);
    }
    float Angle() { return saw->GetTransform().LocalAngle(); }
};

} // namespace

// A ramp of 0.1 s is five steps, each adding 500 / 5 = 100. The speed is raised before the turn is
// made, so the first step already turns by 0.02 * 100 = 2.
TEST(WoodSawAnimation, SpinsUpToFullSpeedThenSteadily) {
    Saw saw(0.1f, 0.1f); // five physics steps
    saw.saw->SetSpinning(true);
    saw.test.RunFrames(1);
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(saw.Angle(), 0.02f * 100.0f);
    saw.test.RunFrames(4);
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 500.0f); // exactly the top speed
    saw.test.RunFrames(3);
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 500.0f);
    // Steady turning still counts as animating; the ramp's end does not end it.
    EXPECT_TRUE(saw.saw->IsAnimating());
}

// The ramp down is counted from the top speed whatever the saw was doing, so a saw at rest jumps
// to 500 - 100 = 400 on the first step.
TEST(WoodSawAnimation, SpinDownFromRestStartsAtFullSpeedAndEndsAtRest) {
    Saw saw(0.1f, 0.1f);
    saw.saw->SetClockWise(true);
    saw.saw->SetSpinning(false);
    saw.test.RunFrames(1);
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 400.0f);
    EXPECT_LT(saw.Angle(), 0.0f); // clockwise turns negative
    saw.test.RunFrames(6); // one step to spare: the ticker sums float step times
    EXPECT_EQ(saw.saw->CurrentRotationSpeed(), 0.0f);
    EXPECT_FALSE(saw.saw->IsAnimating());
    // At speed 0 the angle must stay exactly the same, hence the comparison without tolerance.
    const float rested = saw.Angle();
    saw.test.RunFrames(3);
    EXPECT_EQ(saw.Angle(), rested);
}

// A ramp time of zero does not mean full speed at once: a saw at rest stays at 0 while it counts
// as animating.
TEST(WoodSawAnimation, ZeroRampLeavesASpinUpFromRestAtSpeedZero) {
    Saw saw(0.0f, 0.0f);
    saw.saw->SetSpinning(true);
    saw.test.RunFrames(5);
    EXPECT_EQ(saw.saw->CurrentRotationSpeed(), 0.0f);
    EXPECT_TRUE(saw.saw->IsAnimating());
}

// Asking again for a spin that is already running is not ignored. Eight steps reach 500, and the
// step after the second request is back at 100, so callers should ask once.
TEST(WoodSawAnimation, SpinUpAtFullSpeedRampsAgainFromZero) {
    Saw saw(0.1f, 0.1f);
    saw.saw->SetSpinning(true);
    saw.test.RunFrames(8);
    saw.saw->SetSpinning(true);
    saw.test.RunFrames(1);
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 100.0f);
}

TEST(WoodSawAnimation, SlowMotionSlowsRampAndSpin) {
    Saw saw(0.1f, 0.1f);
    saw.test.world.GetClock().timeScale = 0.5f;
    // Both values have to be set. With the step left at 0.02, five frames at half speed would hold
    // 0.05 s of game time, enough for just two steps and a speed of 200.
    saw.test.world.GetClock().fixedDeltaTime = 0.01f; // the time-scale control scales the step too
    saw.saw->SetSpinning(true);
    saw.test.RunFrames(5); // five real frames are five steps of 0.01: half the ramp
    EXPECT_FLOAT_EQ(saw.saw->CurrentRotationSpeed(), 250.0f);
}
