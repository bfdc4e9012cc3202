/*
 * Steers a craft with two on-screen sticks and checks what reaches its physics body, then checks
 * how the pointer's world position survives a change of scene. The fixture gives the craft's
 * movement the left stick and its rotation the right one; the tests write stick values straight
 * into the world's input, run frames and read back velocity, position and heading. A stick value
 * has to be set before the frames that should see it. The last test builds its own world and does
 * without the fixture.
 */
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "player/CharacterMovement.h"
#include "player/CharacterRotation.h"
#include "player/MouseUtil.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using General::Movement::TopDownMovement;
using General::Movement::TopDownRotation;

constexpr float MOVE_SPEED = 5.0f;

struct ControlsTest : ::testing::Test {
    Testing::TestWorld test;
    Engine::SceneObject* craft = nullptr;
    Engine::PhysicsBody* body = nullptr;

    void SetUp() override {
        Engine::Runtime::ConstructionScope scope(test.world);
        auto* left = test.Create("Left")->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Left);
        auto* right = test.Create("Right")->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Right);
        craft = test.Create("Craft");
        // A start away from zero lets a test tell a held heading from one that fell back to a
        // default.
        craft->GetTransform().SetAngle(30.0f);
        body = craft->AddComponent<Engine::PhysicsBody>();
        craft->AddComponent<TopDownMovement>(
            General::Movement::TopDownMovementSettings{MOVE_SPEED, 0.0f, 1.0f, 1.0f});
        craft->AddComponent<TopDownRotation>(
            General::Movement::TopDownRotationSettings{-90.0f, 0.05f, 75.0f});
        craft->AddComponent<Quillfen::CharacterMovement>(left);
        craft->AddComponent<Quillfen::CharacterRotation>(right);
        // Runs last, when each root already carries its components.
        for (Engine::SceneObject* root : test.world.ActiveScene().roots) scope.Add(root);
    }
    // The values stay in the input until the next call, so one call covers all the frames run
    // after it.
    void Sticks(Engine::Vector2 left, Engine::Vector2 right) {
        test.world.Input().sticks[0] = left;
        test.world.Input().sticks[1] = right;
    }
};

TEST_F(ControlsTest, AReleasedAimStickHoldsTheHeading) {
    Sticks({}, {});
    test.RunFrames(30);
    EXPECT_NEAR(body->Rotation(), 30.0f, 0.01f);
    // The target is the direction of aim before the -90 degree offset given to the rotation: 120 -
    // 90 = 30, the angle the body started with.
    EXPECT_NEAR(craft->GetComponent<Quillfen::CharacterRotation>()->TargetAngle(), 120.0f, 0.01f);
}

TEST_F(ControlsTest, AnyAimDeflectionAimsWithoutADeadZone) {
    Sticks({}, {0.001f, 0.0f});
    test.RunFrames(60);
    // Facing +x with the artwork's up axis means a rotation of -90.
    EXPECT_NEAR(body->Rotation(), -90.0f, 0.05f);
}

TEST_F(ControlsTest, SmallMovementDeflectionsMoveAtFullSpeedButTinyOnesRest) {
    // Speed does not grow with deflection: 0.05 already gives full speed, while (0.02, 0.02),
    // about 0.028 long, counts as rest. The cut-off lies between the two.
    Sticks({0.05f, 0.0f}, {});
    test.RunFrames(3);
    // Full speed, give or take the approximate root's few percent.
    EXPECT_GT(body->Velocity().x, 0.94f * MOVE_SPEED);
    // The approximation may fall short of the set speed but must not exceed it.
    EXPECT_LE(body->Velocity().x, MOVE_SPEED);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
    Sticks({0.02f, 0.02f}, {});
    test.RunFrames(2);
    EXPECT_NEAR(body->Velocity().SqrMagnitude(), 0.0f, 1e-6f);
}

TEST_F(ControlsTest, SticksReadPerFrameAreAppliedOnEveryPhysicsStepOfTheFrame) {
    Sticks({0.0f, 1.0f}, {});
    // The first frame's physics steps run before its frame update reads the stick.
    test.RunFrames(1, 0.1f);
    EXPECT_NEAR(craft->GetTransform().Position().y, 0.0f, 1e-4f);
    // The next frame's five steps all use the value read then.
    test.RunFrames(1, 0.1f);
    // Five steps of 0.02 seconds at speed 5 move it 0.1 each, 0.5 in all. Applying the stick in
    // only one step would give 0.1.
    EXPECT_NEAR(craft->GetTransform().Position().y, MOVE_SPEED * 0.1f, 1e-3f);
}

TEST(MouseUtilTest, ADuplicateDestroysItselfAndAReplacedCameraIsFoundAgain) {
    Testing::TestWorld test;
    test.world.GetScreen().width = 200;
    test.world.GetScreen().height = 100;
    test.world.Input().pointer = {150.0f, 50.0f};
    MouseUtil* first = test.Create("MouseUtil")->AddComponent<MouseUtil>();
    Engine::SceneObject* cameraObject = test.Create("Camera");
    cameraObject->AddComponent<Engine::Camera>(5.0f);
    // The view is 10 units high over 100 pixels, so a pixel is 0.1 units. The pointer is 50 pixels
    // right of the centre, which makes 5 units from a camera at the origin.
    EXPECT_FLOAT_EQ(MouseUtil::Instance()->mouseWorldPosition().x, 5.0f);

    test.world.Scenes().Register("Next", [](Engine::Runtime& world) {
        world.CreateObject("MouseUtil2")->AddComponent<MouseUtil>();
        Engine::SceneObject* camera = world.CreateObject("Camera2");
        camera->GetTransform().SetPosition({10.0f, 0.0f});
        camera->AddComponent<Engine::Camera>(5.0f);
    });
    test.world.Scenes().LoadScene("Next");
    test.RunFrames(1);
    // The instance made in the first scene outlives the load, and the one the new scene creates
    // gives way to it.
    EXPECT_EQ(MouseUtil::Instance(), first);
    const Engine::Vector3 world = MouseUtil::Instance()->mouseWorldPosition();
    // The new camera stands at x = 10 and the pointer has not moved, so 10 + 5 = 15. A position
    // still worked out from the first scene's camera would be 5.
    EXPECT_FLOAT_EQ(world.x, 15.0f);
    EXPECT_FLOAT_EQ(world.y, 0.0f);
    EXPECT_FLOAT_EQ(world.z, 0.0f);
}

} // namespace
