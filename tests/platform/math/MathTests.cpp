/*
 * Tests the smoothing, angle, colour and random number helpers by the properties callers rely on,
 * next to a few known values. The smoothing tests feed each result and the velocity back into the
 * next call, as a game loop would, and check every step as well as the end. The random tests seed
 * the shared generator first, so a failure repeats, and judge distributions with wide tolerances.
 */
#include "platform/math/Color.h"
#include "platform/math/MathOps.h"
#include "platform/math/Vector2.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Vector2;

// One smoothing run, shared by the scalar and the vector test. The velocity is not part of it, as
// both tests start from standstill.
struct DampCase {
    const char* name;
    float from, to, smoothTime, maxSpeed, dt;
};

// Each row strains a different part: a step ten times the smooth time, a speed cap that binds for
// most of the way, and a smooth time of zero, which must still give finite values.
const DampCase DAMP_CASES[] = {
    {"ordinary frames", 0.0f, 10.0f, 0.3f, Engine::INFINITY_F, 1.0f / 60.0f},
    {"downwards", 5.0f, -3.0f, 0.1f, Engine::INFINITY_F, 1.0f / 60.0f},
    {"huge steps", 0.0f, 1.0f, 0.05f, Engine::INFINITY_F, 0.5f},
    {"speed limited", 0.0f, 100.0f, 0.2f, 20.0f, 0.02f},
    {"tiny smooth time", 1.0f, 2.0f, 0.0f, Engine::INFINITY_F, 0.02f},
};

TEST(SmoothDamp, ScalarConvergesWithoutOvershoot) {
    for (const DampCase& c : DAMP_CASES) {
        SCOPED_TRACE(c.name);
        float value = c.from, velocity = 0.0f;
        // Multiplying by the direction lets one comparison serve both ways. Going from 5 to -3, a
        // value of -2.9 gives (-2.9 + 3) * -1 = -0.1, which is still short of the target.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float previous = value;
        // Enough steps for the slowest row: at 20 units a second and 0.02 s a step it covers at
        // most 0.4 a step, so 100 units need 250 steps or more.
        for (int i = 0; i < 2000; ++i) {
            value = Engine::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_LE((value - c.to) * direction, 0.0f) << "overshoot at step " << i;
            ASSERT_GE((value - previous) * direction, 0.0f) << "moved back at step " << i;
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(SmoothDamp, SpeedLimitHolds) {
    float value = 0.0f, velocity = 0.0f;
    const float dt = 0.02f;
    for (int i = 0; i < 50; ++i) {
        const float next = Engine::SmoothDamp(value, 100.0f, velocity, 0.2f, 20.0f, dt);
        // The cap allows 20 * 0.02 = 0.4 a step; the extra one percent is room for rounding.
        EXPECT_LE(next - value, 20.0f * dt * 1.01f) << "step " << i;
        value = next;
    }
}

TEST(SmoothDamp, VectorConvergesWithoutOvershootAlongTheWay) {
    for (const DampCase& c : DAMP_CASES) {
        SCOPED_TRACE(c.name);
        // The two components cover different distances, so the path is slanted and a mix-up of x
        // and y would show.
        const Vector2 from{c.from, -c.from}, to{c.to, 2.0f * c.to};
        Vector2 value = from, velocity{};
        for (int i = 0; i < 2000; ++i) {
            value = Engine::SmoothDamp(value, to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // The product turns positive once the value crosses the line through the target at
            // right angles to the path, so it catches overshoot in any direction.
            ASSERT_LE(Engine::Dot(to - from, value - to), 1e-6f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(value.x, to.x, 1e-3f);
        EXPECT_NEAR(value.y, to.y, 1e-3f);
    }
}

// A paused game passes a zero time step. Neither the value nor the caller's velocity, which is
// passed by reference, may change, and the angle must come back as it went in.
TEST(SmoothDamp, ZeroTimeStepChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Engine::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Engine::INFINITY_F, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    Vector2 v{1, -1};
    const Vector2 out = Engine::SmoothDamp(Vector2{1, 2}, Vector2{4, 4}, v, 0.3f, Engine::INFINITY_F, 0.0f);
    EXPECT_EQ(out, (Vector2{1, 2}));
    EXPECT_EQ(v, (Vector2{1, -1}));
    float angularVelocity = 0.0f;
    EXPECT_EQ(Engine::SmoothDampAngle(170.0f, -170.0f, angularVelocity, 0.3f, Engine::INFINITY_F, 0.0f),
              170.0f);
}

TEST(SmoothDamp, AngleGoesTheShortWayRound) {
    struct Case {
        float from, to;
        float direction; // +1: counter-clockwise (increasing), -1: clockwise
    };
    // The start need not lie within one turn: 720 faces the same way as 0, so the way to -10 is
    // ten degrees clockwise and the angle settles near 710.
    const Case cases[] = {{170, -170, +1}, {-170, 170, -1}, {10, 350, -1},
                          {350, 10, +1},   {0, 90, +1},     {720, -10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float angle = c.from, velocity = 0.0f;
        float previous = angle;
        for (int i = 0; i < 600; ++i) {
            angle = Engine::SmoothDampAngle(angle, c.to, velocity, 0.2f, Engine::INFINITY_F, 1.0f / 60.0f);
            ASSERT_GE((angle - previous) * c.direction, 0.0f) << "wrong way at step " << i;
            previous = angle;
        }
        // The angle is not wrapped on the way, so 170 to -170 ends near 190. Only the wrapped
        // difference can be compared with the target.
        EXPECT_NEAR(Engine::DeltaAngle(angle, c.to), 0.0f, 1e-2f);
        EXPECT_LT(std::fabs(angle - c.from), 180.0f) << "never more than half a turn";
    }
}

TEST(Angles, DeltaAngleWrapsAndSignedAngleIsCounterClockwisePositive) {
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(170, -170), 20.0f);
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(-170, 170), -20.0f);
    // 540 is half a turn from 0 and is reported as -180, not +180. For 1000, taking off three
    // turns leaves -80.
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(0, 540), -180.0f);
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(0, 1000), -80.0f);

    struct Case {
        Vector2 from, to;
        float expected;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90}, {{1, 0}, {1, 1}, 45},  {{1, 0}, {1, -1}, -45},
        {{2, 0}, {-3, 3}, 135}, {{0, -1}, {0, -5}, 0}, {{1, 1}, {-1, 1}, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::SignedAngle(c.from, c.to), c.expected, 1e-4f) << c.from.x << "," << c.from.y;
    // For opposite vectors either sign is a right answer, so only the size is checked.
    const float opposite = Engine::SignedAngle({1, 0}, {-1, 0});
    EXPECT_NEAR(std::fabs(opposite), 180.0f, 1e-4f);
    for (int i = 0; i < 360; i += 7) {
        // Both vectors are turned by 13 degrees to get away from the axes, which leaves i as the
        // angle between them. Above 180 it wraps, 350 becoming -10, so both sides go through
        // DeltaAngle. Steps of 7 never land on 180, where the sign would be open.
        const float a = Engine::SignedAngle(Engine::Rotate({1, 0}, 13.0f), Engine::Rotate({1, 0}, 13.0f + i));
        EXPECT_GE(a, -180.0f);
        EXPECT_LE(a, 180.0f);
        EXPECT_NEAR(Engine::DeltaAngle(0.0f, a), Engine::DeltaAngle(0.0f, static_cast<float>(i)), 1e-2f);
    }
}

TEST(Colors, HsvOfPrimaryColoursAndRoundTrips) {
    struct Case {
        Engine::Color rgb;
        Engine::Hsv hsv;
    };
    // Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Greys and black have no hue
    // and must report 0 for both hue and saturation.
    const Case known[] = {
        {{1, 0, 0, 1}, {0.0f, 1, 1}},     {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 1}}, {{1, 1, 0, 1}, {1.0f / 6, 1, 1}},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1}}, {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0, 0, 0, 1}, {0, 0, 0}},        {{1, 0.5f, 0.5f, 1}, {0, 0.5f, 1}},
    };
    for (const Case& c : known) {
        const Engine::Hsv hsv = Engine::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        // Converts the expected HSV, not the computed one, so an error in one direction can't
        // cancel an error in the other. Alpha is handed in separately and must come out untouched.
        const Engine::Color back = Engine::HsvToRgb(c.hsv, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 0.25f);
    }
    Engine::Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const Engine::Color c{Engine::Random::Value(), Engine::Random::Value(), Engine::Random::Value(), 1};
        const Engine::Hsv hsv = Engine::RgbToHsv(c);
        ASSERT_GE(hsv.h, 0.0f);
        // A hue of 1 is the same colour as 0, so the range leaves it out.
        ASSERT_LT(hsv.h, 1.0f);
        const Engine::Color back = Engine::HsvToRgb(hsv);
        ASSERT_NEAR(back.r, c.r, 1e-5f) << i;
        ASSERT_NEAR(back.g, c.g, 1e-5f) << i;
        ASSERT_NEAR(back.b, c.b, 1e-5f) << i;
    }
    // 4/3 is one full turn past 1/3, which is green.
    const Engine::Color wrapped = Engine::HsvToRgb({1.0f + 1.0f / 3, 1, 1});
    EXPECT_NEAR(wrapped.g, 1.0f, 1e-5f) << "hues wrap around";
}

TEST(RandomNumbers, SeededSequencesRepeat) {
    // Seeds, then draws floats and integers in turn, so the comparison covers both kinds of range
    // on one generator state.
    auto draw = [](uint64_t seed) {
        Engine::Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) out.push_back(Engine::Random::Range(-5.0f, 5.0f));
        for (int i = 0; i < 50; ++i) out.push_back(static_cast<float>(Engine::Random::Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomNumbers, IntegerRangeExcludesItsEndAndCoversTheRest) {
    Engine::Random::InitState(9);
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-1000000, 1000000}}) {
        // Both start just outside the opposite end, 3 and -1 for the range 0 to 3, so the first
        // draw replaces them.
        int low = c.b, high = c.a - 1;
        std::vector<int> counts(std::min(c.b - c.a, 8), 0);
        const int draws = 6000;
        for (int i = 0; i < draws; ++i) {
            const int v = Engine::Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            low = std::min(low, v);
            high = std::max(high, v);
            if (c.b - c.a <= 8) ++counts[static_cast<size_t>(v - c.a)];
        }
        if (c.b - c.a <= 8) {
            // For 0 to 3 each value should come up about 2000 times, give or take 300. With 5 to 6
            // all 6000 draws land in the single bucket.
            for (int n : counts) EXPECT_NEAR(n, draws / static_cast<int>(counts.size()), draws / 20);
        } else {
            // The widest range has too many values to count, so the draws need only reach the
            // outer hundredth at each end, here within 20000 of it.
            EXPECT_LT(low, c.a + (c.b - c.a) / 100);
            EXPECT_GT(high, c.b - (c.b - c.a) / 100);
        }
    }
    EXPECT_EQ(Engine::Random::Range(4, 4), 4) << "an empty range gives its start";
    // A reversed range also gives its start.
    EXPECT_EQ(Engine::Random::Range(4, 1), 4);
}

TEST(RandomNumbers, FloatRangeStaysWithinBothEnds) {
    Engine::Random::InitState(11);
    float low = 10, high = -10;
    for (int i = 0; i < 200000; ++i) {
        const float v = Engine::Random::Range(-1.0f, 3.0f);
        ASSERT_GE(v, -1.0f);
        // The upper end itself is allowed here, unlike in the integer range.
        ASSERT_LE(v, 3.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // A strip of 0.001 in a width of 4 should catch about 50 of the 200000 draws.
    EXPECT_LT(low, -1.0f + 1e-3f);
    EXPECT_GT(high, 3.0f - 1e-3f);
    EXPECT_EQ(Engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomNumbers, PointsInsideTheUnitCircleFillIt) {
    Engine::Random::InitState(5);
    std::array<int, 4> quadrants{};
    int outerRing = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = Engine::Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-6f);
        // Negative x adds 1 and negative y adds 2, so the lower left quadrant is index 3.
        ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
        // Compares squares: 0.25 is radius 0.5 squared.
        if (p.SqrMagnitude() > 0.25f) ++outerRing;
    }
    for (int n : quadrants) EXPECT_NEAR(n, draws / 4, draws / 40);
    // Uniform over the area: three quarters of the points lie beyond radius 0.5.
    EXPECT_NEAR(outerRing, draws * 3 / 4, draws / 40);
}

} // namespace
