/*
 * Checks the CoreMath float functions in two ways. Dense sweeps compare each result with the
 * double precision standard function rounded to float and allow one representable step of
 * difference, measured by UlpsApart. Hand-picked edge inputs, such as signed zeros, infinities,
 * NaN and overflow, are then held to the standard library's answers, with SameBits where the sign
 * of a zero matters.
 */
#include "platform/math/CoreMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace CoreMath = Engine::CoreMath;

// Distance in representable floats; both finite.
int64_t UlpsApart(float a, float b) {
    // Float bits are sign and magnitude, so negative values count the wrong way as integers.
    // Subtracting from INT32_MIN flips them: -0.0f has bits INT32_MIN and maps to 0, the same as
    // +0.0f, and the smallest negative value maps to -1. The 64-bit result keeps the later
    // difference from overflowing.
    const auto ordered = [](float f) {
        const int32_t bits = std::bit_cast<int32_t>(f);
        return bits < 0 ? int64_t{INT32_MIN} - bits : int64_t{bits};
    };
    return std::llabs(ordered(a) - ordered(b));
}

// Stricter than ==, which calls 0.0f and -0.0f equal.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Against the double functions rounded once: within one float step everywhere.
TEST(CoreMath, SineCosineAndArctangentStayWithinOneStepOfTheTrueValue) {
    for (int i = 0; i <= 200000; ++i) {
        // Steps of 0.001 from -100 to 100, many turns either side of zero.
        const float angle = -100.0f + 200.0f * static_cast<float>(i) / 200000.0f;
        ASSERT_LE(UlpsApart(CoreMath::Sin(angle), static_cast<float>(std::sin(double{angle}))), 1) << angle;
        ASSERT_LE(UlpsApart(CoreMath::Cos(angle), static_cast<float>(std::cos(double{angle}))), 1) << angle;
        // The factors run from -50 to 50 and -18 to 18 with unrelated periods, so the points fall
        // in every quadrant and at many ratios.
        const float y = static_cast<float>(std::sin(i * 0.37)) * static_cast<float>(i % 101 - 50);
        const float x = static_cast<float>(std::cos(i * 0.11)) * static_cast<float>(i % 37 - 18);
        ASSERT_LE(UlpsApart(CoreMath::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 1)
            << y << ", " << x;
    }
    // Phases kept in double: an hour of a fast weave.
    for (double phase = 0.0; phase < 3.6e4; phase += 0.731)
        ASSERT_LE(UlpsApart(CoreMath::CosOfDouble(phase), static_cast<float>(std::cos(phase))), 1) << phase;
}

TEST(CoreMath, LogarithmAndPowerOfTwoStayWithinOneStepAndAreExactOnPowers) {
    for (int i = 1; i <= 100000; ++i) {
        const float x = static_cast<float>(i) * 0.01f;
        ASSERT_LE(UlpsApart(CoreMath::Log2(x), static_cast<float>(std::log2(double{x}))), 1) << x;
        // Runs from just above -20 up to 20, so both fractions and large results are covered.
        const float p = -20.0f + static_cast<float>(i) * 4e-4f;
        ASSERT_LE(UlpsApart(CoreMath::Exp2(p), static_cast<float>(std::exp2(double{p}))), 1) << p;
    }
    // ldexp builds the power exactly, so here equality is required and one step off fails.
    for (int e = -20; e <= 20; ++e) {
        EXPECT_EQ(CoreMath::Log2(std::ldexp(1.0f, e)), static_cast<float>(e));
        EXPECT_EQ(CoreMath::Exp2(static_cast<float>(e)), std::ldexp(1.0f, e));
    }
}

TEST(CoreMath, EdgesAnswerAsTheCLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float y, x;
    };
    // The signs of zeros choose the answer: (0, 0) gives 0, (0, -0) gives pi and (-0, -0) gives
    // -pi.
    const Case atanCases[] = {{0.0f, 0.0f},  {-0.0f, 0.0f}, {0.0f, -0.0f},  {-0.0f, -0.0f}, {0.0f, -3.0f},
                              {-0.0f, 2.0f}, {5.0f, 0.0f},  {-5.0f, -0.0f}, {inf, 1.0f},    {1.0f, -inf},
                              {-1.0f, inf},  {inf, inf},    {-inf, -inf},   {1e-30f, 1e30f}};
    for (const Case& c : atanCases)
        EXPECT_TRUE(SameBits(CoreMath::Atan2(c.y, c.x), std::atan2(c.y, c.x)))
            << c.y << ", " << c.x << ": " << CoreMath::Atan2(c.y, c.x) << " against " << std::atan2(c.y, c.x);
    EXPECT_TRUE(std::isnan(CoreMath::Atan2(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(CoreMath::Atan2(1.0f, nan)));
    EXPECT_TRUE(SameBits(CoreMath::Sin(-0.0f), -0.0f));
    EXPECT_EQ(CoreMath::Cos(-0.0f), 1.0f);
    for (float x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(CoreMath::Sin(x)));
        EXPECT_TRUE(std::isnan(CoreMath::Cos(x)));
    }
    // Far out the sine is no longer the true one, but stays a sine.
    for (float x : {3e6f, -1e20f, 3.4e38f}) {
        EXPECT_LE(std::fabs(CoreMath::Sin(x)), 1.0f) << x;
        EXPECT_LE(std::fabs(CoreMath::Cos(x)), 1.0f) << x;
    }
    EXPECT_TRUE(std::isnan(CoreMath::Log2(-1.0f)));
    EXPECT_EQ(CoreMath::Log2(0.0f), -inf);
    // 2^200 is past the largest float, just under 2^128, and 2^-200 is below the smallest
    // denormal, 2^-149.
    EXPECT_EQ(CoreMath::Exp2(200.0f), inf);
    EXPECT_EQ(CoreMath::Exp2(-200.0f), 0.0f);
}

} // namespace
