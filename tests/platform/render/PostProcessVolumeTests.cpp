/*
 * Checks the limits that post-processing effects put on their values, then how volumes in a world
 * fill the post settings of a frame. The first enabled volume supplies the whole frame; effects it
 * lacks stay off and are not taken from a later volume. The frame object is reused between calls,
 * so the tests also catch values left over from an earlier one.
 */
#include "RenderTestSupport.h"
#include "platform/render/PostProcessVolume.h"

#include <limits>

namespace RenderTesting {
namespace {

TEST(PostProcessEffects, SettersClampToTheirLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ColorAdjustments c;
    ChromaticAberration ca;
    Bloom b;
    struct Case {
        const char* name;
        float in;
        float expected;
        // A plain function pointer is enough because the lambdas capture nothing. Each takes all
        // three effects and uses one, which lets a single table cover them all.
        float (*apply)(ColorAdjustments&, ChromaticAberration&, Bloom&, float);
    } cases[] = {
        {"contrast high", 250, 100,
         [](auto& c, auto&, auto&, float v) {
             c.SetContrast(v);
             return c.Contrast();
         }},
        {"contrast low", -101, -100,
         [](auto& c, auto&, auto&, float v) {
             c.SetContrast(v);
             return c.Contrast();
         }},
        {"hue high", 190, 180,
         [](auto& c, auto&, auto&, float v) {
             c.SetHueShift(v);
             return c.HueShift();
         }},
        {"hue low", -500, -180,
         [](auto& c, auto&, auto&, float v) {
             c.SetHueShift(v);
             return c.HueShift();
         }},
        {"saturation", -100.5f, -100,
         [](auto& c, auto&, auto&, float v) {
             c.SetSaturation(v);
             return c.Saturation();
         }},
        {"saturation in range", 42, 42,
         [](auto& c, auto&, auto&, float v) {
             c.SetSaturation(v);
             return c.Saturation();
         }},
        {"exposure fade-in", -10, -10,
         [](auto& c, auto&, auto&, float v) {
             c.SetPostExposure(v);
             return c.PostExposure();
         }},
        {"exposure nan", nan, 0,
         [](auto& c, auto&, auto&, float v) {
             // The row before left -10 here, so reading 0 shows that a value that is not a number
             // is replaced, not merely ignored.
             c.SetPostExposure(v);
             return c.PostExposure();
         }},
        {"aberration high", 1.5f, 1,
         [](auto&, auto& a, auto&, float v) {
             a.SetIntensity(v);
             return a.Intensity();
         }},
        {"aberration low", -0.5f, 0,
         [](auto&, auto& a, auto&, float v) {
             a.SetIntensity(v);
             return a.Intensity();
         }},
        {"bloom intensity", -3, 0,
         [](auto&, auto&, auto& b, float v) {
             b.SetIntensity(v);
             return b.Intensity();
         }},
        {"bloom intensity HDR", 12, 12,
         [](auto&, auto&, auto& b, float v) {
             // Bloom intensity has a floor of 0 but is not held to 1.
             b.SetIntensity(v);
             return b.Intensity();
         }},
        {"bloom threshold", -1, 0,
         [](auto&, auto&, auto& b, float v) {
             b.SetThreshold(v);
             return b.Threshold();
         }},
        {"bloom scatter high", 2, 1,
         [](auto&, auto&, auto& b, float v) {
             b.SetScatter(v);
             return b.Scatter();
         }},
        {"bloom scatter low", -2, 0,
         [](auto&, auto&, auto& b, float v) {
             b.SetScatter(v);
             return b.Scatter();
         }},
    };
    // The same three effects serve every row; that works because each row sets its value before
    // reading it.
    for (const Case& k : cases) EXPECT_EQ(k.apply(c, ca, b, k.in), k.expected) << k.name;
    // Red is raised to 0 and green may stay at 2, above the usual range, while alpha is held
    // within 0 to 1.
    b.SetTint({-1, 2, 0.5f, 3});
    EXPECT_EQ(b.Tint(), (Color{0, 2, 0.5f, 1}));
}

using PostFrames = RenderFixture;

TEST_F(PostFrames, TheFirstLiveVolumeFillsTheFrameAndAbsentEffectsAreSkipped) {
    // With no volume in the world, every effect in the frame is off.
    Prepare();
    EXPECT_FALSE(frame.post.colorAdjustments || frame.post.bloom || frame.post.chromaticAberration);

    auto* first = t.Create("Post")->AddComponent<PostProcessVolume>();
    auto* second = t.Create("Other Post")->AddComponent<PostProcessVolume>();
    // The second volume gets its bloom before the first one does, so it is the order of the
    // volumes that decides, not the order in which effects were added.
    second->Add<Bloom>().SetIntensity(5);
    first->Add<ColorAdjustments>().SetPostExposure(-10);
    first->Add<Bloom>().SetIntensity(2);
    first->Get<Bloom>()->SetTint({1, 0.5f, 0.5f, 1});
    Prepare();
    EXPECT_TRUE(frame.post.colorAdjustments);
    EXPECT_EQ(frame.post.postExposure, -10.0f);
    EXPECT_TRUE(frame.post.bloom);
    EXPECT_EQ(frame.post.bloomIntensity, 2.0f);
    EXPECT_EQ(frame.post.bloomTint, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(frame.post.chromaticAberration);

    EXPECT_EQ(&first->Add<ColorAdjustments>(), first->Get<ColorAdjustments>())
        << "adding twice keeps the one";
    first->Remove<ColorAdjustments>();
    EXPECT_FALSE(first->Has<ColorAdjustments>());
    // Get gives null for an effect that is not there, so a caller must have added it or must check
    // first.
    EXPECT_EQ(first->Get<ColorAdjustments>(), nullptr);
    Prepare();
    EXPECT_FALSE(frame.post.colorAdjustments);
    // The same frame held -10 a moment ago: an effect that is gone must also put its value back to
    // 0.
    EXPECT_EQ(frame.post.postExposure, 0.0f);

    first->SetEnabled(false);
    Prepare();
    // With the first volume off, the second one's bloom of 5 takes over from the 2 before.
    EXPECT_EQ(frame.post.bloomIntensity, 5.0f);
}

} // namespace
} // namespace RenderTesting
