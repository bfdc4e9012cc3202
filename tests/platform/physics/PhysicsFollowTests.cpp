/*
 * Covers a collider that sits on a grandchild of the object owning the body and follows its own
 * object when asked to. Each test builds the chain hub, rim, tip, with the tip one unit out, then
 * turns the rim, so the tip moves relative to the body while the hub stands still. Point queries
 * and contact logs after a Step show where the shape really is.
 */
#include "PhysicsTestSupport.h"

namespace PhysicsTesting {
namespace {

using FollowingShapes = PhysicsFixture;

// A hub with a body and, on a turning child one unit out, a small trigger circle
// that is one of the hub body's shapes.
TEST_F(FollowingShapes, ACircleThatFollowsItsObjectTouchesWhereTheObjectTurnedTo) {
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "following" : "fixed where it was made");
        SceneObject* hub = Make("hub", {0, 0}, 0, true, PhysicsBody::Type::Kinematic);
        SceneObject* rim = test.Create("rim", &hub->GetTransform());
        SceneObject* tipObject = test.Create("tip", &rim->GetTransform());
        tipObject->GetTransform().SetLocalPosition({1, 0});
        auto* tip = tipObject->AddComponent<CircleCollider>(0.1f);
        tip->SetTrigger(true);
        tip->SetFollowsObject(follows);
        Step();
        ASSERT_EQ(tip->AttachedBody(), hub->GetComponent<PhysicsBody>()) << "a shape of the hub's body";
        EXPECT_EQ(Physics().OverlapPoint({1, 0}), tip);

        rim->GetTransform().SetLocalAngle(90.0f); // the tip now stands at (0, 1)
        Step();
        // Without following, the shape keeps the offset from the hub it was made with, (1, 0),
        // though its object has turned away.
        EXPECT_EQ(Physics().OverlapPoint({0, 1}), follows ? tip : nullptr);
        EXPECT_EQ(Physics().OverlapPoint({1, 0}), follows ? nullptr : tip);

        // Moving the hub carries the shape along either way.
        hub->GetTransform().SetPosition({5, 0});
        Step();
        // The hub's move adds to whichever offset the shape has: (5, 0) plus (0, 1) when
        // following, plus (1, 0) when not.
        EXPECT_EQ(Physics().OverlapPoint(follows ? Vector2{5, 1} : Vector2{6, 0}), tip);
        test.world.Destroy(hub);
        // Lets the removal take effect before the next round builds a new hub at the same spot.
        Step();
    }
}

TEST_F(FollowingShapes, ABallMeetsTheTurnedCircleInTheStepAfterTheTurn) {
    SceneObject* hub = Make("hub", {0, 0});
    SceneObject* rim = test.Create("rim", &hub->GetTransform());
    SceneObject* tipObject = test.Create("tip", &rim->GetTransform());
    tipObject->GetTransform().SetLocalPosition({1, 0});
    auto* tip = tipObject->AddComponent<CircleCollider>(0.1f);
    tip->SetTrigger(true);
    tip->SetFollowsObject(true);
    auto* log = tipObject->AddComponent<ContactLog>();
    SceneObject* ball = Ball("ball", {0, 1.5f}, 0.2f, 0, true, true);
    Step(3);
    EXPECT_EQ(log->Count(), 0) << "the tip stands at (1, 0), clear of the ball";

    rim->GetTransform().SetLocalAngle(90.0f); // under the ball at (0, 1.5), 0.2 apart
    // The centres are now 0.2 apart and the radii add up to 0.3, so they overlap. Both changes
    // come before the step, and the touch must be logged once although two steps run.
    ball->GetTransform().SetPosition({0, 1.2f});
    Step(2);
    EXPECT_EQ(log->CountFrom(ball->GetComponent<CircleCollider>()), 1);
}

TEST_F(FollowingShapes, SwitchedOffItLeavesTheBodyAndComesBackWhereItsObjectIs) {
    SceneObject* hub = Make("hub", {0, 0});
    // A mass set by hand shows later whether taking a shape off and putting it back disturbs the
    // body.
    hub->GetComponent<PhysicsBody>()->SetMass(2.0f);
    SceneObject* rim = test.Create("rim", &hub->GetTransform());
    SceneObject* tipObject = test.Create("tip", &rim->GetTransform());
    tipObject->GetTransform().SetLocalPosition({1, 0});
    auto* tip = tipObject->AddComponent<CircleCollider>(0.1f);
    tip->SetTrigger(true);
    tip->SetFollowsObject(true);
    auto* log = tipObject->AddComponent<ContactLog>();
    Step();
    // Baseline for the check below that the tip did not get a body of its own.
    const int bodies = Physics().BodyCount();

    tip->SetEnabled(false);
    EXPECT_FALSE(tip->IsTouchable());
    EXPECT_EQ(tip->AttachedBody(), nullptr) << "no longer one of the hub's shapes";
    // The turn happens while the tip has no shape, so coming back has to read the object's place
    // afresh instead of restoring the old offset.
    rim->GetTransform().SetLocalAngle(90.0f);
    Step();
    EXPECT_EQ(Physics().OverlapPoint({0, 1}), nullptr);

    tip->SetEnabled(true);
    EXPECT_EQ(tip->AttachedBody(), hub->GetComponent<PhysicsBody>());
    EXPECT_EQ(Physics().BodyCount(), bodies) << "back on the hub, not on a body of its own";
    EXPECT_EQ(hub->GetComponent<PhysicsBody>()->Mass(), 2.0f);
    Step();
    EXPECT_EQ(Physics().OverlapPoint({0, 1}), tip) << "where its object turned to meanwhile";
    // The centres are 0.1 apart, well inside the radii's sum of 0.3. The log has been kept since
    // the start, so a count of 1 also shows that nothing was reported earlier.
    Ball("ball", {0, 1.1f}, 0.2f, 0, true, true);
    Step(2);
    EXPECT_EQ(log->Count(), 1) << "and it touches again";
}

} // namespace
} // namespace PhysicsTesting
