/*
 * Runs weaving pursuers in fixed physics steps and compares their headings with ones worked out
 * separately. A pursuer takes the direction to its target, adds a sideways part of amplitude times
 * cos(frequency times clock) and hands the result to its mover; within a set distance it heads
 * straight. The clock is the world's fixed time, so pursuers share it and it slows with the game.
 * Tests place pursuers around a target at the origin, run steps, then read the velocity asked of
 * the mover, or where the body ended up. Missing targets and a switched-off pursuer are covered as
 * well.
 */
#include "GruntTestSupport.h"

#include "enemies/BaseTargetedSinusidalPursuer.h"
#include "movement/TopDownMovement.h"
#include "platform/math/MathOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using General::Base::BaseTargetedPursuer;
using General::Base::BaseTargetedSinusidalPursuer;
using General::Base::BaseTargetedSinusidalPursuerSettings;
using Testing::Enemies::STEP;

// The distance is a plain length here; MakePursuer squares it for the settings. The frequency is
// in radians per second of game time.
struct Weave {
    float distance = 0.0f; // within it the pursuer heads straight
    float amplitude = 0.0f;
    float frequency = 0.0f;
};

// The heading chosen in the last physics step, in degrees from +x.
float HeadingOf(BaseTargetedPursuer& pursuer) {
    // Reads the velocity asked for, not the body's own, so smoothing does not blur it. Run a step
    // first, as that is when the heading is chosen.
    const Engine::Vector2 v = pursuer.Movement()->TargetVelocity();
    return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
}

// Where a pursuer heads for a weave factor w, from straight right of its target.
float HeadingFromTheRight(float w) { return std::atan2(-w, -1.0f) * 180.0f / std::numbers::pi_v<float>; }

// Kept apart from the fixture so that a test can make a fresh world for each case. The test member
// must stay ahead of target, whose initialiser uses it.
struct PursuitWorld {
    Testing::TestWorld test{STEP};
    Engine::SceneObject* target = test.Create("Target");

    template <typename Pursuer = BaseTargetedSinusidalPursuer>
    Pursuer* MakePursuer(Engine::Vector2 at, Weave weave, Testing::Enemies::MoverTuning tuning = {}) {
        Engine::SceneObject* object = test.Create("Pursuer");
        object->GetTransform().SetPosition(at);
        Testing::Enemies::AddMover(*object, tuning);
        BaseTargetedSinusidalPursuerSettings settings{.pursuer = {.target = &target->GetTransform()},
                                                      .distanceFromTargetTillMotionCurvesSquared =
                                                          weave.distance * weave.distance,
                                                      .motionAmplitude = weave.amplitude,
                                                      .motionFrequency = weave.frequency};
        return object->AddComponent<Pursuer>(settings);
    }
    // A frame lasts as long as a physics step, so at normal speed each frame holds one step.
    void Steps(int count) { test.RunFrames(count, STEP); }
};

struct PursuitTest : ::testing::Test, PursuitWorld {
    using World = PursuitWorld;
};

} // namespace

TEST_F(PursuitTest, WithoutATargetThereIsNoWeaveAndTheGruntEasesToAStandstill) {
    // With distance 0 and frequency 0 this weave would be at full swing everywhere, so a target
    // velocity of zero shows that it is off. The 64 steps are 2 s, twenty times the smoothing of
    // 0.1.
    auto* pursuer = MakePursuer({3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {.speed = 4.0f, .smoothing = 0.1f});
    pursuer->SetTarget(nullptr);
    pursuer->GetComponent<Engine::PhysicsBody>()->SetVelocity({2.0f, 1.0f});
    EXPECT_EQ(pursuer->TargetToTransform(), Engine::Vector2{});
    EXPECT_EQ(pursuer->GetDistanceFromTargetSquared(), 0.0f);
    Steps(64);
    EXPECT_EQ(pursuer->Movement()->TargetVelocity(), Engine::Vector2{});
    EXPECT_LT(pursuer->GetComponent<Engine::PhysicsBody>()->Velocity().Magnitude(), 0.01f);
}

TEST_F(PursuitTest, ATargetThatIsDestroyedReadsAsNone) {
    auto* pursuer = MakePursuer({3.0f, 0.0f}, {});
    EXPECT_EQ(pursuer->Target(), &target->GetTransform());
    // The target must read as null at once, before any step has run.
    test.world.Destroy(target);
    EXPECT_EQ(pursuer->Target(), nullptr);
    EXPECT_EQ(pursuer->TargetToTransform(), Engine::Vector2{});
    Steps(1);
    EXPECT_EQ(pursuer->Movement()->TargetVelocity(), Engine::Vector2{});
}

TEST(Pursuit, TheWeaveSwingsTheHeadingToEitherSideOfTheTargetLine) {
    // The first step's clock reads one step; this frequency puts cos at -1 there.
    const float halfTurnPerStep = std::numbers::pi_v<float> / STEP;
    struct Case {
        const char* name;
        Engine::Vector2 from;
        Weave weave;
        float heading; // of the first step, target at the origin
    };
    // From the right the line to the target is (-1, 0) and its left is (0, -1), so a factor of 1
    // heads along (-1, -1), which is -135 degrees, and -1 along (-1, 1), which is 135. A factor of
    // 0.5 turns by atan(0.5) = 26.565 degrees. The limit itself counts as within: 3 squared is not
    // beyond 9, but 3.01 squared, about 9.06, is.
    for (const Case& c : {
             Case{"amplitude 1, cos -1: 45 degrees right",
                  {4.0f, 0.0f},
                  {1.0f, 1.0f, halfTurnPerStep},
                  135.0f},
             Case{"amplitude 1, cos +1: 45 degrees left", {4.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, -135.0f},
             Case{"amplitude 0: straight", {4.0f, 0.0f}, {1.0f, 0.0f, 3.0f}, 180.0f},
             Case{"exactly at the distance: straight", {3.0f, 0.0f}, {3.0f, 1.0f, 0.0f}, 180.0f},
             Case{"just beyond it: weaves", {3.01f, 0.0f}, {3.0f, 1.0f, 0.0f}, -135.0f},
             Case{"from below, cos +1", {0.0f, -4.0f}, {1.0f, 1.0f, 0.0f}, 135.0f},
             Case{"amplitude 0.5", {4.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, -180.0f + 26.565f},
         }) {
        // A new world starts its clock again, which the case with cos at -1 relies on.
        PursuitWorld world;
        auto* pursuer = world.MakePursuer(c.from, c.weave);
        world.Steps(1);
        EXPECT_NEAR(HeadingOf(*pursuer), c.heading, 0.01f) << c.name;
        // Whatever the weave, the speed stays the configured one (up to the mover's fast root).
        EXPECT_NEAR(pursuer->Movement()->TargetVelocity().Magnitude(), 4.0f, 0.25f) << c.name;
    }
}

TEST_F(PursuitTest, EveryPursuerWeavesOnTheOneGameClockWhateverItsStart) {
    const Weave weave{1.0f, 0.8f, 2.0f};
    auto* early = MakePursuer({6.0f, 0.0f}, weave);
    // A clock counted from each pursuer's own start would leave the two 7/32 s apart, a phase
    // difference of about 0.44 at frequency 2.
    Steps(7);
    auto* late = MakePursuer({6.0f, 0.0f}, weave);
    for (int step = 0; step < 40; ++step) {
        // Both held at the same offset, so only the clock can tell their headings apart.
        early->GetTransform().SetPosition({6.0f, 0.0f});
        late->GetTransform().SetPosition({6.0f, 0.0f});
        Steps(1);
        // Read after the step, when it still holds the time the headings were chosen with. It runs
        // from 8/32 to 47/32 s, so the phase goes from 0.5 to about 2.94 and the weave is seen on
        // both sides of the line.
        const double clock = test.world.GetClock().fixedTime;
        const float w = weave.amplitude * static_cast<float>(std::cos(weave.frequency * clock));
        EXPECT_NEAR(HeadingOf(*early), HeadingOf(*late), 1e-4f) << "step " << step;
        EXPECT_NEAR(HeadingOf(*early), HeadingFromTheRight(w), 0.01f) << "step " << step;
    }
}

TEST_F(PursuitTest, SlowMotionSlowsTheWeave) {
    const Weave weave{1.0f, 1.0f, 1.0f};
    auto* pursuer = MakePursuer({6.0f, 0.0f}, weave);
    test.world.GetClock().timeScale = 0.25f;
    // With the step scaled as well, each frame still holds one physics step, so the single step
    // below is sure to choose a new heading.
    test.world.GetClock().fixedDeltaTime = STEP * 0.25f; // the game scales the step with the time
    Steps(64);                                           // two real seconds: half a second of game time
    const double clock = test.world.GetClock().fixedTime;
    EXPECT_NEAR(clock, 0.5, 1e-6);
    // Back on the line from the right, which HeadingFromTheRight assumes. The next clock is 0.5 +
    // 1/128, about 0.508, with a cos of 0.87; an unslowed clock would be near 2.03, where the cos
    // is negative and the heading on the other side.
    pursuer->GetTransform().SetPosition({6.0f, 0.0f});
    Steps(1);
    const double phase = weave.frequency * test.world.GetClock().fixedTime;
    EXPECT_NEAR(HeadingOf(*pursuer), HeadingFromTheRight(static_cast<float>(std::cos(phase))), 0.01f);
}

TEST_F(PursuitTest, AWeavingGruntStillClosesInOnItsTargetAndStaysThere) {
    auto* weaving = MakePursuer({12.0f, 0.0f}, {2.0f, 1.0f, 3.0f});
    auto* straight = MakePursuer({12.0f, 0.0f}, {2.0f, 0.0f, 3.0f});
    float widestWeave = 0.0f;
    float widestStraight = 0.0f;
    // Six seconds are enough: at speed 4 the straight one needs 3 s for its 12 units, and the
    // weaving one closes in at no less than about 4 / sqrt(2) = 2.8 a second.
    for (int step = 0; step < 32 * 6; ++step) {
        Steps(1);
        // 4 is the weave distance of 2 squared, so only the weaving part of the way in is
        // measured.
        if (weaving->GetDistanceFromTargetSquared() > 4.0f)
            widestWeave = std::max(widestWeave, std::abs(weaving->GetTransform().Position().y));
        if (straight->GetDistanceFromTargetSquared() > 4.0f)
            widestStraight = std::max(widestStraight, std::abs(straight->GetTransform().Position().y));
    }
    // It swings well off the straight line on the way in...
    EXPECT_GT(widestWeave, 0.5f);
    EXPECT_LT(widestStraight, 0.01f);
    // ...and ends up on the target, hovering within a step's travel.
    EXPECT_LT(std::sqrt(weaving->GetDistanceFromTargetSquared()), 0.3f);
    // A step's travel is 4 / 32 = 0.125, so 0.3 allows a little over two steps of overshoot.
    EXPECT_LT(std::sqrt(straight->GetDistanceFromTargetSquared()), 0.3f);
}

// The position must match exactly while it is off. The second half shows that the pursuer was able
// to move and takes up the chase again.
TEST_F(PursuitTest, ASwitchedOffPursuerLeavesTheBodyAlone) {
    auto* pursuer = MakePursuer({4.0f, 0.0f}, {});
    pursuer->SetEnabled(false);
    Steps(8);
    EXPECT_EQ(pursuer->GetTransform().Position(), (Engine::Vector2{4.0f, 0.0f}));
    pursuer->SetEnabled(true);
    Steps(8);
    EXPECT_LT(pursuer->GetTransform().Position().x, 4.0f);
}
