/*
 * Drives the movement and rotation components one call at a time and reads the result from the
 * physics body beside them. Each fixture builds a component on a fresh object, and its step helper
 * sets the clock's fixed-step flag around a single call, so no frame has to run and nothing else
 * disturbs the body between calls. Only the test that checks positions runs real frames. The
 * fixtures remember just the latest body, so a test that compares two objects must save the first
 * one's pointer before making the second.
 */
#include "core/MathUtil.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/physics/PhysicsBody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using General::Movement::TopDownMovement;
using General::Movement::TopDownMovementSettings;
using General::Movement::TopDownRotation;
using General::Movement::TopDownRotationSettings;

constexpr float SPEED = 4.0f;

struct MovementTest : ::testing::Test {
    Testing::TestWorld test;
    Engine::SceneObject* object = nullptr;
    Engine::PhysicsBody* body = nullptr;

    // The body is added before the mover, whose creation already changes it: gravity is expected
    // to be off straight afterwards. Calling this again points object and body at the new pair,
    // while the earlier mover lives on in the world.
    TopDownMovement* MakeMover(float smoothing, float speedFactor = 2.0f, float smoothingFactor = 3.0f) {
        object = test.Create("Mover");
        body = object->AddComponent<Engine::PhysicsBody>();
        return object->AddComponent<TopDownMovement>(
            TopDownMovementSettings{SPEED, smoothing, speedFactor, smoothingFactor});
    }
    // Moves inside a physics step, as owners do.
    void StepMove(TopDownMovement& mover, Engine::Vector2 direction) {
        Engine::Clock& clock = test.world.GetClock();
        // The flag is set by hand because no physics step is running. It must be cleared again
        // afterwards, or later code in the test would still see the clock inside a step.
        clock.inFixedStep = true;
        mover.Move(direction);
        clock.inFixedStep = false;
    }
};

TEST_F(MovementTest, CreationTurnsGravityOffAndRemembersTheTuning) {
    TopDownMovement* mover = MakeMover(0.3f);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
    // Changes the live speed only; the initial value read below must still be 4.
    mover->SetMovementSpeed(9.0f);
    EXPECT_FLOAT_EQ(mover->InitialMovementSpeed(), SPEED);
    EXPECT_FLOAT_EQ(mover->InitialMovementSmoothing(), 0.3f);
    EXPECT_FLOAT_EQ(mover->InitialSpeedMultiplierOnUnscaledTime(), 2.0f);
    EXPECT_FLOAT_EQ(mover->InitialSmoothingMultiplierOnUnscaledTime(), 3.0f);
}

TEST_F(MovementTest, TargetVelocityDependsOnlyOnTheDirectionBeyondTheZeroThreshold) {
    TopDownMovement* mover = MakeMover(0.0f);
    struct Case {
        Engine::Vector2 input;
        Engine::Vector2 target;
    };
    // The approximate root makes the diagonal 4 / 1.5, about 2.667 on each axis, where an exact
    // root would give about 2.828.
    const float diagonal = SPEED / 1.5f; // FastSqrt(2) is 1.5
    // The approximate root leaves short inputs' directions between 0.943 and 1 long.
    const float shortDiagonal = 0.03f / General::MathUtil::FastSqrt(0.0018f) * SPEED;
    const float shortStraight = 0.05f / General::MathUtil::FastSqrt(0.0025f) * SPEED;
    // The expected value comes from the same root as the code under test, so it is bounded
    // separately here: it has to exceed about 2.667, the share of one axis when the direction is
    // 0.943 long.
    ASSERT_GT(shortDiagonal, 0.943f * SPEED / 1.4142f);
    // An input of 0.02 on both axes is about 0.028 long and counts as none, while 0.03 on both,
    // about 0.042 long, already moves. Beyond the threshold length does not matter: 0.5 and 1.0
    // along x both give the full speed of 4.
    for (const Case& c :
         {Case{{0.02f, 0.02f}, {0, 0}}, Case{{0.03f, 0.03f}, {shortDiagonal, shortDiagonal}},
          Case{{0.5f, 0.0f}, {SPEED, 0}}, Case{{1.0f, 0.0f}, {SPEED, 0}},
          Case{{1.0f, 1.0f}, {diagonal, diagonal}}, Case{{0.0f, -0.05f}, {0, -shortStraight}}}) {
        StepMove(*mover, c.input);
        EXPECT_NEAR(mover->TargetVelocity().x, c.target.x, 1e-4f) << c.input.x << "," << c.input.y;
        EXPECT_NEAR(mover->TargetVelocity().y, c.target.y, 1e-4f) << c.input.x << "," << c.input.y;
        // Without smoothing the body takes the target velocity at once.
        EXPECT_NEAR(body->Velocity().x, c.target.x, 1e-4f);
        EXPECT_NEAR(body->Velocity().y, c.target.y, 1e-4f);
    }
}

TEST_F(MovementTest, SmoothedVelocityApproachesTheTargetWithoutOvershoot) {
    TopDownMovement* mover = MakeMover(0.2f);
    float previous = 0.0f;
    // A hundred steps of 0.02 s make two seconds, ten times the smoothing time, which is enough to
    // come within 0.01 of the target. The small tolerances inside the loop allow for float
    // rounding only.
    for (int i = 0; i < 100; ++i) {
        StepMove(*mover, {1, 0});
        const float vx = body->Velocity().x;
        EXPECT_GE(vx, previous - 1e-5f);
        EXPECT_LE(vx, SPEED + 1e-4f);
        previous = vx;
    }
    EXPECT_NEAR(previous, SPEED, 0.01f);
}

TEST_F(MovementTest, UnscaledTimeModeMultipliesSpeedAndSmoothingUntilCleared) {
    TopDownMovement* mover = MakeMover(0.0f, 2.0f, 3.0f);
    mover->SetUsingUnscaledTime(true);
    StepMove(*mover, {1, 0});
    EXPECT_FLOAT_EQ(mover->TargetVelocity().x, 2.0f * SPEED);
    mover->SetUsingUnscaledTime(false);
    StepMove(*mover, {1, 0});
    EXPECT_FLOAT_EQ(mover->TargetVelocity().x, SPEED);

    // A zero smoothing stays zero when multiplied; a small one crosses the shortcut threshold.
    mover->SetMovementSmoothing(0.0005f);
    mover->SetUsingUnscaledTime(true);
    // The step before left the body moving at 4. From rest, a speed still below 8 after one step
    // shows that the velocity was smoothed.
    body->SetVelocity({});
    StepMove(*mover, {1, 0});
    EXPECT_LT(body->Velocity().x, 2.0f * SPEED); // 0.0015 s is smoothed, not set directly
}

TEST_F(MovementTest, StopKeepsTheSmoothingStateForTheNextMove) {
    TopDownMovement* mover = MakeMover(0.5f);
    for (int i = 0; i < 5; ++i) StepMove(*mover, {1, 0});
    const Engine::Vector2 state = mover->SmoothingVelocity();
    ASSERT_GT(state.x, 0.0f);
    mover->Stop();
    EXPECT_EQ(body->Velocity(), Engine::Vector2{});
    EXPECT_EQ(mover->SmoothingVelocity(), state);
    // MakeMover below redirects body to the new object, so the first body is kept here for the
    // comparison.
    Engine::PhysicsBody* moverBody = body;
    StepMove(*mover, {1, 0});
    // From rest, a fresh smoothing state changes the velocity less in one step.
    TopDownMovement* fresh = MakeMover(0.5f);
    StepMove(*fresh, {1, 0});
    // The stopped mover kept the smoothing state it had built up, so it picks up speed faster than
    // the fresh one, which starts without any.
    EXPECT_LT(body->Velocity().x, moverBody->Velocity().x);
}

TEST_F(MovementTest, ImpulsesChangeVelocityByImpulseOverMass) {
    TopDownMovement* mover = MakeMover(0.0f);
    body->SetMass(2.0f);
    // With mass 2 the impulse (4, -2) adds (2, -1) to the velocity, and the change shows without a
    // physics step.
    mover->AddImpulse({4.0f, -2.0f});
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, -1.0f, 1e-4f);
}

TEST_F(MovementTest, BodyFollowsMovesThroughPhysicsSteps) {
    TopDownMovement* mover = MakeMover(0.0f);
    // Calls Move from FixedUpdate, so the real physics step sets the clock flag and then moves the
    // body.
    struct Driver : Engine::Component {
        TopDownMovement* mover = nullptr;
        void FixedUpdate() override { mover->Move({0, 1}); }
    };
    // The pointer is filled in after the component is added but before the first frame, so
    // FixedUpdate never meets the null default.
    object->AddComponent<Driver>()->mover = mover;
    test.RunFrames(50); // one second of 0.02 s steps
    // Speed 4 for one second gives 4 units. The tolerance of 0.1 leaves room for one step more or
    // less, which is 0.08.
    EXPECT_NEAR(object->GetTransform().Position().y, SPEED, 0.1f);
    EXPECT_NEAR(object->GetTransform().Position().x, 0.0f, 1e-4f);
}

struct RotationTest : ::testing::Test {
    Testing::TestWorld test;
    Engine::PhysicsBody* body = nullptr;
    TopDownRotation* MakeRotator(float offset, float smoothing) {
        Engine::SceneObject* object = test.Create("Rotator");
        body = object->AddComponent<Engine::PhysicsBody>();
        return object->AddComponent<TopDownRotation>(TopDownRotationSettings{offset, smoothing, 75.0f});
    }
    void StepRotate(TopDownRotation& rotator, float angle) {
        test.world.GetClock().inFixedStep = true;
        rotator.RotateTo(angle);
        test.world.GetClock().inFixedStep = false;
    }
};

// With an offset of -90, a target of 90 becomes 0 and a directly set 30 becomes -60. Angle returns
// the body's angle with the offset included, not the value passed in.
TEST_F(RotationTest, OffsetIsAddedToTargetsAndToDirectlySetAngles) {
    TopDownRotation* rotator = MakeRotator(-90.0f, 0.0f);
    body->SetRotation(45.0f);
    StepRotate(*rotator, 90.0f);
    EXPECT_NEAR(body->Rotation(), 0.0f, 0.01f);
    rotator->SetAngle(30.0f);
    EXPECT_NEAR(body->Rotation(), -60.0f, 1e-4f);
    EXPECT_NEAR(rotator->Angle(), -60.0f, 1e-4f);
}

// From 170 to -170 the short way is 20 degrees forward, not 340 back. The body's angle is not
// wrapped at 180, so the turn ends at 190, which is the same direction as -170.
TEST_F(RotationTest, TurnsTheShortWayRound) {
    TopDownRotation* rotator = MakeRotator(0.0f, 0.1f);
    body->SetRotation(170.0f);
    StepRotate(*rotator, -170.0f);
    EXPECT_GT(body->Rotation(), 170.0f);
    for (int i = 0; i < 200; ++i) StepRotate(*rotator, -170.0f);
    EXPECT_NEAR(body->Rotation(), 190.0f, 0.05f);
}

TEST_F(RotationTest, UnscaledTimeModeSlowsTheTurnByItsFactor) {
    TopDownRotation* plain = MakeRotator(0.0f, 0.01f);
    // The second MakeRotator call replaces body, so the first one is saved for the comparison at
    // the end.
    Engine::PhysicsBody* plainBody = body;
    TopDownRotation* slowed = MakeRotator(0.0f, 0.01f);
    slowed->SetUsingUnscaledTime(true);
    StepRotate(*plain, 90.0f);
    StepRotate(*slowed, 90.0f);
    EXPECT_GT(plainBody->Rotation(), body->Rotation() * 5.0f);
}

} // namespace
