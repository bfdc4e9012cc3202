// A body that touches nothing and stands still leaves the physics step (a free
// pool member is one) and comes back the moment anything could change it.

#include "PhysicsTestSupport.h"

#include <functional>

namespace PhysicsTesting {
namespace {

// Compares each component by itself, so a failure tells which axis is off.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Gives the tests a body that has already left the step. They read SteppedBodyCount, which drops
// when a body goes to rest, against BodyCount, which does not.
class PhysicsRest : public PhysicsFixture {
protected:
    // A ball at the origin whose collider is off: it touches nothing.
    SceneObject* Sleeper() {
        SceneObject* ball = Ball("sleeper", {0, 0});
        ball->GetComponent<CircleCollider>()->SetEnabled(false);
        // A body goes to rest during stepping, so it needs these steps before a test can count it
        // as resting.
        Step(2);
        return ball;
    }
};

TEST_F(PhysicsRest, AStillBodyThatTouchesNothingLeavesTheStep) {
    SceneObject* mover = Ball("mover", {5, 0});
    mover->GetComponent<PhysicsBody>()->SetVelocity({1, 0});
    Ball("toucher", {-5, 0});
    Make("post", {0, 5}, 0, true, PhysicsBody::Type::Static);
    Step(2);
    // The toucher stands still as well, but its enabled collider is enough to keep it in the step.
    ASSERT_EQ(Physics().SteppedBodyCount(), 3) << "moving, touching or static: all stepped";

    SceneObject* sleeper = Sleeper();
    EXPECT_EQ(Physics().SteppedBodyCount(), 3);
    // The resting body is still counted as a body; it is only left out of the stepped ones.
    EXPECT_EQ(Physics().BodyCount(), 4);
    auto* body = sleeper->GetComponent<PhysicsBody>();
    ExpectNear(body->Position(), {0, 0});
    ExpectNear(body->RenderPosition(), {0, 0});
    Collider* found = nullptr;
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 1.0f, LayerMask::Everything(), &found, 1), 0);

    // Placed by its own calls it stays at rest, and answers where it was put.
    body->SetPosition({2, 2});
    body->SetRotation(30);
    Step();
    // Unlike a move through the transform, the body's own setters don't bring it back, yet the
    // position, the render position and the transform must all agree.
    EXPECT_EQ(Physics().SteppedBodyCount(), 3);
    ExpectNear(body->Position(), {2, 2});
    EXPECT_NEAR(body->Rotation(), 30.0f, 1e-4f);
    ExpectNear(body->RenderPosition(), {2, 2});
    ExpectNear(sleeper->GetTransform().Position(), {2, 2});
}

TEST_F(PhysicsRest, AnythingThatCouldChangeARestingBodyBringsItBack) {
    struct Case {
        const char* name;
        // Does the one thing that should bring the body back. It gets the world too, because
        // gravity is changed there and not on the body.
        std::function<void(SceneObject& sleeper, PhysicsWorld& physics)> wake;
        Vector2 after; // where it is two steps later
    };
    const Case cases[] = {
        {"given a velocity",
         [](SceneObject& s, PhysicsWorld&) {
             // Two steps of 0.02 s at 5 units a second make 0.2.
             s.GetComponent<PhysicsBody>()->SetVelocity({5, 0});
         },
         {0.2f, 0}},
        {"given an impulse",
         [](SceneObject& s, PhysicsWorld&) {
             s.GetComponent<PhysicsBody>()->AddImpulse({5, 0});
         },
         {0.2f, 0}},
        {"pushed by a force",
         [](SceneObject& s, PhysicsWorld&) {
             // The force acts in the first step only: 250 * 0.02 gives a speed of 5, which then
             // lasts for both steps, 0.1 each.
             s.GetComponent<PhysicsBody>()->AddForce({250, 0});
         },
         {0.2f, 0}},
        {"pulled by the world's gravity",
         [](SceneObject&, PhysicsWorld& physics) {
             // Gravity acts in both steps: the speed is 5 after the first and 10 after the second,
             // so the body falls 0.1 and then 0.2.
             physics.SetGravity({0, -250});
         },
         {0, -0.3f}},
        {"moved by code",
         [](SceneObject& s, PhysicsWorld&) {
             s.GetTransform().SetPosition({3, 1});
         },
         {3, 1}},
        {"moved with its parent",
         [](SceneObject& s, PhysicsWorld&) {
             // The sleeper's own local position doesn't change here, so the body has to notice a
             // move made further up the hierarchy.
             s.GetTransform().Parent()->SetPosition({-2, 0});
         },
         {-2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = test.Create("parent");
        SceneObject* sleeper = Sleeper();
        sleeper->GetTransform().SetParent(&parent->GetTransform());
        Step(2); // placed under its parent, then at rest
        ASSERT_EQ(Physics().SteppedBodyCount(), 0);

        c.wake(*sleeper, Physics());
        // Checked before any step runs, so the wake-up must come from the call itself and not from
        // the next step.
        EXPECT_EQ(Physics().SteppedBodyCount(), 1) << "back at once";
        Step(2);
        ExpectNear(sleeper->GetComponent<PhysicsBody>()->Position(), c.after);
        ExpectNear(sleeper->GetTransform().Position(), c.after);
        // Gravity outlives the case that set it and would keep the next sleeper from coming to
        // rest. The sleeper goes with its parent, which is why the next round can expect a count
        // of 0.
        Physics().SetGravity({0, 0});
        test.world.Destroy(parent);
        Step();
    }
}

TEST_F(PhysicsRest, ARestingBodyWhoseColliderIsSwitchedOnTouchesAndIsFoundAtOnce) {
    SceneObject* zone = Ball("zone", {2, 0}, 2.0f, 0, false, true);
    SceneObject* sleeper = Sleeper();
    auto* log = sleeper->AddComponent<ContactLog>();
    auto* collider = sleeper->GetComponent<CircleCollider>();
    Step();
    ASSERT_EQ(log->Count(), 0);

    collider->SetEnabled(true);
    Collider* found = nullptr;
    // The query reaches from -0.5 to -0.3 in x, while the zone, with radius 2 around x = 2, starts
    // at 0. So the one hit can only be the sleeper, and it must be found before a step has run.
    EXPECT_EQ(Physics().OverlapCircle({-0.4f, 0}, 0.1f, LayerMask::Everything(), &found, 1), 1);
    EXPECT_EQ(found, collider);
    Step();
    ASSERT_EQ(log->Count(), 1);
    EXPECT_EQ(log->entries[0].other, zone->GetComponent<CircleCollider>());

    // Switched off again and still, it rests once more.
    collider->SetEnabled(false);
    Step();
    EXPECT_EQ(Physics().SteppedBodyCount(), 1) << "only the zone's own static body";
}

TEST_F(PhysicsRest, ARestingBodySwitchedOffOrDestroyedNoLongerListensToItsTransform) {
    SceneObject* sleeper = Sleeper();
    auto* body = sleeper->GetComponent<PhysicsBody>();
    body->SetEnabled(false);
    // Moving the transform would wake a resting body, but one that is switched off must not be put
    // back into the step by it.
    sleeper->GetTransform().SetPosition({1, 0});
    EXPECT_EQ(Physics().SteppedBodyCount(), 0) << "a body switched off stays out";
    body->SetEnabled(true);
    EXPECT_EQ(Physics().SteppedBodyCount(), 1);
    // The move made while the body was off is picked up when it is switched on.
    ExpectNear(body->Position(), {1, 0});
    Step(2);
    ASSERT_EQ(Physics().SteppedBodyCount(), 0);

    // Destroys the body component alone. The object and its transform live on, so the transform
    // can still be moved afterwards.
    test.world.Destroy(body);
    Step();
    sleeper->GetTransform().SetPosition({2, 0});
    Step();
    EXPECT_EQ(Physics().SteppedBodyCount(), 1) << "its collider stands alone on a static body";
    // A listener left in place would point to the destroyed body and be called at the next move.
    EXPECT_EQ(sleeper->GetTransform().MoveListener(), nullptr);
}

} // namespace
} // namespace PhysicsTesting
