#include "RenderTestSupport.h"
#include "platform/math/Gradient.h"

#include <bit>
#include <cstdint>

namespace RenderTesting {
namespace {

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    // Colour and alpha keys at different times, given out of order.
    const Gradient g({{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.25f}}, {{1.0f, 0.5f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1.0f, {1, 0, 0, 1}},            // clamped to 0, before the first colour key
        {0.0f, {1, 0, 0, 1}},             // before every key: the first ones hold
        {0.25f, {1, 0, 0, 1}},            // exactly on a key
        {0.625f, {0.5f, 0, 0.5f, 0.75f}}, // half way between both colour keys; alpha half way 0.5..1
        {1.0f, {0, 0, 1, 0}},
        {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(g.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, ConstantAndDefaultAreFlat) {
    const Color glow{0.2f, 1.5f, 0.9f, 0.4f}; // HDR colours pass through
    for (float t : {0.0f, 0.3f, 1.0f}) {
        ExpectNear(Gradient::Constant(glow).Evaluate(t), glow);
        ExpectNear(Gradient().Evaluate(t), Color{1, 1, 1, 1});
    }
}

TEST(Gradient, KeysPastCapacityAreDroppedAndCoincidentKeysMakeAStep) {
    Gradient::ColorKey many[Gradient::MAX_KEYS + 3];
    for (int i = 0; i < Gradient::MAX_KEYS + 3; ++i) many[i] = {{0, 0, 0, 1}, 0.1f * static_cast<float>(i)};
    const Gradient::AlphaKey step[] = {{1.0f, 0.5f}, {0.0f, 0.5f}};
    Gradient g;
    g.SetKeys(many, Gradient::MAX_KEYS + 3, step, 2);
    EXPECT_EQ(g.ColorKeyCount(), Gradient::MAX_KEYS);
    EXPECT_FLOAT_EQ(g.Evaluate(0.49f).a, 1.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.51f).a, 0.0f);
}

TEST(Gradient, ARisingWalkGivesExactlyTheColoursOfEvaluate) {
    const Gradient::ColorKey colours[] = {
        {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.3f}, {{0, 0, 1, 1}, 0.3f}, {{1, 1, 1, 1}, 0.8f}};
    const Gradient::AlphaKey alphas[] = {{0.2f, 0.1f}, {1.0f, 0.5f}, {0.0f, 0.9f}};
    Gradient steps;
    steps.SetKeys(colours, 4, alphas, 3);
    Gradient noColours;
    noColours.SetKeys(colours, 0, alphas, 3);
    Gradient noAlphas;
    noAlphas.SetKeys(colours, 4, alphas, 0);
    const Gradient::ColorKey late[] = {{{0.3f, -0.0f, 2.5f, 1}, 0.4f}, {{-0.0f, 0.7f, 1e30f, 1}, 0.6f}};
    const Gradient::AlphaKey lateAlpha[] = {{-0.0f, 0.2f}};
    Gradient lateKeys; // held flat before its first keys, with negative zeros and huge values
    lateKeys.SetKeys(late, 2, lateAlpha, 1);
    const Gradient gradients[] = {
        steps, Gradient::Between({1, 0.5f, 0, 1}, {0, 0.5f, 1, 0}), Gradient(), noColours, noAlphas, lateKeys};
    // Rising through every key, standing still, past the end, then falling back.
    const float ts[] = {-0.5f, 0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.3f, 0.31f, 0.5f, 0.7f,
                        0.85f, 0.95f, 1.0f, 1.5f, 0.25f, 0.6f, 0.0f, 0.9f};
    for (const Gradient& g : gradients) {
        Gradient::RisingWalk walk(g);
        for (const float t : ts) {
            SCOPED_TRACE(t);
            const Color walked = walk.At(t);
            const Color evaluated = g.Evaluate(t);
            // Bit for bit: a negative zero is not a positive one here.
            EXPECT_EQ(std::bit_cast<uint32_t>(walked.r), std::bit_cast<uint32_t>(evaluated.r));
            EXPECT_EQ(std::bit_cast<uint32_t>(walked.g), std::bit_cast<uint32_t>(evaluated.g));
            EXPECT_EQ(std::bit_cast<uint32_t>(walked.b), std::bit_cast<uint32_t>(evaluated.b));
            EXPECT_EQ(std::bit_cast<uint32_t>(walked.a), std::bit_cast<uint32_t>(evaluated.a));
        }
    }
}

} // namespace
} // namespace RenderTesting
