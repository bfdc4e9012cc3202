/*
 * Drives a small physics world through fixed steps and checks that bodies, transforms and
 * colliders agree afterwards. A move made on a transform reaches its body at the start of the next
 * step; the step then moves the body and writes the pose back without flagging the transform as
 * changed. The expected numbers rest on a step of 0.02 seconds, so a speed of 5 covers 0.1 per
 * step. The suites go from that syncing to motion and mass, drawing between steps, and which body
 * a collider belongs to. Tests that loop over cases destroy their objects at the end of each pass,
 * so one case cannot disturb the next.
 */
#include "PhysicsTestSupport.h"
#include "platform/math/MathOps.h"

#include <cmath>

namespace PhysicsTesting {
namespace {

// Default tolerance for poses and velocities; several checks on mass, or on values built up over
// many steps, pass a looser 1e-3 instead.
constexpr float EPS = 1e-4f;

// Compares each axis on its own. A failure is reported at these lines rather than at the caller,
// so looping tests add a SCOPED_TRACE to tell which case failed.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = EPS) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

using PhysicsBodySync = PhysicsFixture;

// The body must end up in the right world pose whether its own transform was set or only an
// ancestor's, where the local values of the object never change.
TEST_F(PhysicsBodySync, BodyIsPlacedWhereCodeOrAParentMovedItsTransform) {
    struct Case {
        const char* name;
        bool moveParent;
    };
    for (const Case& c : {Case{"moved itself", false}, Case{"moved by its parent", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = test.Create("parent");
        SceneObject* object = test.Create("ship", &parent->GetTransform());
        object->GetTransform().SetLocalPosition({1, 0});
        auto* body = object->AddComponent<PhysicsBody>();
        object->AddComponent<CircleCollider>(0.5f);
        Step();
        ExpectNear(body->Position(), {1, 0});

        if (c.moveParent) {
            parent->GetTransform().SetPosition({4, 2});
            parent->GetTransform().SetAngle(90);
        } else {
            object->GetTransform().SetPosition({5, 3});
            object->GetTransform().SetAngle(90);
        }
        // The parent at (4, 2) turned by 90 degrees carries the child's local (1, 0) to (0, 1),
        // which gives (4, 3) in the world.
        const Vector2 expected = c.moveParent ? Vector2{4, 3} : Vector2{5, 3};
        // Not before the next step...
        ExpectNear(body->Position(), {1, 0});
        Step();
        ExpectNear(body->Position(), expected);
        EXPECT_NEAR(body->Rotation(), 90.0f, EPS);
        // The step has used up the move. A flag still set here would make the following step place
        // the body again from its transform.
        EXPECT_FALSE(object->GetTransform().HasChanged());
        test.world.Destroy(parent);
        Step();
    }
}

TEST_F(PhysicsBodySync, TransformFollowsTheBodyWithoutBeingFlaggedAsMoved) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetVelocity({3, 0});
    body->SetAngularVelocity(90);
    Step(10);
    // Ten steps are 0.2 seconds, so a speed of 3 gives 0.6 and 90 degrees per second gives 18.
    ExpectNear(body->Position(), {0.6f, 0});
    EXPECT_NEAR(body->Rotation(), 18.0f, 1e-3f);
    ExpectNear(object->GetTransform().Position(), body->Position());
    EXPECT_NEAR(object->GetTransform().Angle(), body->Rotation(), 1e-3f);
    // Written back silently: the next step must not teleport it back and stop it.
    EXPECT_FALSE(object->GetTransform().HasChanged());
    Step();
    ExpectNear(body->Position(), {0.66f, 0});
}

TEST_F(PhysicsBodySync, BodyOnAChildOfAMovingBodyFollowsIt) {
    SceneObject* carrier = Ball("carrier", {0, 0});
    SceneObject* turret = test.Create("turret", &carrier->GetTransform());
    turret->GetTransform().SetLocalPosition({0, 2});
    // Kinematic and without a velocity of its own, so the turret moves only because its parent
    // transform does.
    auto* turretBody = turret->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
    carrier->GetComponent<PhysicsBody>()->SetVelocity({5, 0});
    // At 0.1 per step the carrier stands at 0.4 when the fifth step begins. The turret's body is
    // placed from that pose, and so trails the carrier by one step.
    Step(5);
    // The carrier moved 0.5; the turret is placed relative to it at the start of each step.
    ExpectNear(turretBody->Position(), {0.4f, 2});
    Step();
    ExpectNear(turretBody->Position(), {0.5f, 2});
}

// Unlike a move made through the transform, setting the pose on the body needs no step before
// either side shows it.
TEST_F(PhysicsBodySync, SetPositionMovesBodyAndTransformAtOnce) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    Step();
    body->SetPosition({2, -1});
    body->SetRotation(45);
    ExpectNear(body->Position(), {2, -1});
    ExpectNear(object->GetTransform().Position(), {2, -1});
    EXPECT_NEAR(object->GetTransform().Angle(), 45.0f, EPS);
    // The drawn pose has to jump too; blending from the pose of the last step would show the ball
    // sliding over from the origin.
    ExpectNear(body->RenderPosition(), {2, -1});
    EXPECT_NEAR(body->RenderRotation(), 45.0f, EPS);
}

// A mount turned every step on a carrier that moves, or a ship placed by code and
// then aimed: setting one half of a body's pose must not undo a move of its
// transform that the next step has not taken yet.
TEST_F(PhysicsBodySync, SettingHalfThePoseKeepsTheOtherHalfOfAMoveNotYetStepped) {
    struct Case {
        const char* name;
        bool moveParent;
        bool setRotation; // otherwise the position is set
    };
    for (const Case& c : {Case{"moved itself, then turned", false, true},
                          Case{"moved by its parent, then turned", true, true},
                          Case{"turned itself, then placed", false, false},
                          Case{"turned by its parent, then placed", true, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = test.Create("carrier");
        SceneObject* object = test.Create("mount", &parent->GetTransform());
        object->GetTransform().SetLocalPosition({1, 0});
        auto* body = object->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
        // Takes the starting pose into the body, so the only move still pending below is the one
        // made by the case.
        Step();

        // The pending move is made on either the mount itself or its carrier; the body is then
        // given the other half of the pose directly.
        Transform& moved = c.moveParent ? parent->GetTransform() : object->GetTransform();
        if (c.setRotation) {
            // Both choices put the mount at (5, 2), because the unturned carrier at (4, 2) adds
            // the local offset (1, 0). One expected position therefore serves both cases.
            moved.SetPosition(c.moveParent ? Vector2{4, 2} : Vector2{5, 2});
            body->SetRotation(30);
        } else {
            moved.SetAngle(90);
            // Turning the carrier by 90 degrees also swings the mount to (0, 1), but the position
            // set here replaces that and only the angle has to survive.
            body->SetPosition({-3, 6});
        }
        const Vector2 position = c.setRotation ? Vector2{5, 2} : Vector2{-3, 6};
        const float angle = c.setRotation ? 30.0f : 90.0f;
        // The first pass checks the combined pose before a step has run; the second proves that
        // the step does not bring back an old half.
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(step == 0 ? "at once" : "after a step");
            ExpectNear(body->Position(), position);
            EXPECT_NEAR(body->Rotation(), angle, EPS);
            ExpectNear(object->GetTransform().Position(), position);
            EXPECT_NEAR(object->GetTransform().Angle(), angle, EPS);
            Step();
        }
        test.world.Destroy(parent);
        Step();
    }
}

using PhysicsBodyMotion = PhysicsFixture;

// Mass is 1 whatever the size of the shape, unless it is set or auto mass is on. With auto mass a
// circle of radius 1 weighs its area, pi.
TEST_F(PhysicsBodyMotion, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        const char* name;
        float mass;   // 0: left at the default
        float radius; // of the solid shape; 0: none
        bool autoMass;
        float expectedMass;
    };
    const Case cases[] = {
        {"default mass, small shape", 0, 0.25f, false, 1.0f},
        {"default mass, big shape", 0, 3.0f, false, 1.0f},
        {"set mass", 2.0f, 1.0f, false, 2.0f},
        {"set light mass", 0.5f, 1.0f, false, 0.5f},
        {"set mass, no shape", 4.0f, 0.0f, false, 4.0f},
        {"mass from density (area pi)", 0, 1.0f, true, PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Make("ship", {0, 0});
        auto* body = object->GetComponent<PhysicsBody>();
        if (c.radius > 0) object->AddComponent<CircleCollider>(c.radius);
        // A trigger never adds weight.
        object->AddComponent<CircleCollider>(2.0f)->SetTrigger(true);
        if (c.mass > 0) body->SetMass(c.mass);
        // Switched on after both circles were added, so the mass has to come from shapes that are
        // already there. Counting the trigger of radius 2 would add another 4 pi.
        body->SetUseAutoMass(c.autoMass);
        EXPECT_NEAR(body->Mass(), c.expectedMass, 1e-3f);

        body->SetVelocity({1, 0});
        body->AddImpulse({4, -2});
        // No step runs in between: an impulse acts at once. With mass 2 the velocity becomes (1,
        // 0) + (4, -2) / 2 = (3, -1).
        ExpectNear(body->Velocity(), Vector2{1, 0} + Vector2{4, -2} / c.expectedMass, 1e-3f);
        test.world.Destroy(object);
        Step();
    }
}

// Mass and velocity are set while the construction scope is still open, and the hull's shape comes
// from a child added later. Neither value may be lost when the scope closes.
TEST_F(PhysicsBodyMotion, MassSetBeforeCreationHoldsWhenShapesArrive) {
    PhysicsBody* body = nullptr;
    {
        Runtime::ConstructionScope scope(test.world);
        SceneObject* object = test.Create("ship");
        scope.Add(object);
        body = object->AddComponent<PhysicsBody>();
        body->SetMass(3.0f);
        body->SetVelocity({0, 2});
        SceneObject* hull = test.Create("hull", &object->GetTransform());
        // The area of this box is 2, so a mass taken from the shape could not be mistaken for the
        // 3 set above, nor could the default of 1.
        hull->AddComponent<BoxCollider>(Vector2{2, 1});
    }
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
    ExpectNear(body->Velocity(), {0, 2});
    body->AddImpulse({6, 0});
    // The impulse adds 6 / 3 = 2 along x, while the 2 along y is the velocity given inside the
    // scope.
    ExpectNear(body->Velocity(), {2, 2});
}

// The force gives 10 / 2 * 0.02 = 0.1 in the first step. The same reading after the second step
// also shows that nothing slows the ball down by default.
TEST_F(PhysicsBodyMotion, ForceAcceleratesByForceOverMass) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetMass(2.0f);
    body->AddForce({10, 0}); // acts for one step: dv = F / m * dt
    Step();
    ExpectNear(body->Velocity(), {0.1f, 0});
    Step();
    ExpectNear(body->Velocity(), {0.1f, 0}); // forces are cleared after each step
}

TEST_F(PhysicsBodyMotion, KinematicBodiesIgnoreGravityAndImpulsesUntilSwitchedBack) {
    Physics().SetGravity({0, -10});
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetKinematic(true);
    EXPECT_TRUE(body->IsKinematic());
    body->SetVelocity({1, 0});
    // On a dynamic body of mass 1 this would add 50 to the vertical speed; a kinematic one keeps
    // just the velocity it was given.
    body->AddImpulse({0, 50});
    Step(10);
    ExpectNear(body->Velocity(), {1, 0});
    ExpectNear(body->Position(), {0.2f, 0});

    body->SetKinematic(false);
    EXPECT_EQ(body->BodyType(), PhysicsBody::Type::Dynamic);
    // Turning kinematic and back must not cost the body its mass, or later impulses and forces
    // would act wrongly on it.
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-4f);
    Step(10);
    // Gravity of -10 acting for ten steps, or 0.2 seconds, gives -2.
    EXPECT_NEAR(body->Velocity().y, -2.0f, 1e-3f);
    // A scale of zero stops further acceleration but keeps the speed already gained, so the
    // velocity is compared with its value at this moment and not with zero.
    body->SetGravityScale(0);
    const float vy = body->Velocity().y;
    Step(5);
    EXPECT_NEAR(body->Velocity().y, vy, 1e-4f);
}

TEST_F(PhysicsBodyMotion, KinematicBodyPushesADynamicOneWithoutSlowing) {
    SceneObject* pusher = Ball("pusher", {0, 0});
    auto* pusherBody = pusher->GetComponent<PhysicsBody>();
    pusherBody->SetKinematic(true);
    pusherBody->SetVelocity({5, 0});
    SceneObject* crate = Ball("crate", {1.5f, 0});
    Step(25);
    ExpectNear(pusherBody->Velocity(), {5, 0});
    // The pusher travels 25 * 0.1 = 2.5, past the crate's start at 1.5, so the crate can be ahead
    // only if it was pushed.
    EXPECT_GT(crate->GetComponent<PhysicsBody>()->Position().x, pusherBody->Position().x + 0.9f);
}

// A refused value must leave the body as it was: it keeps its pose and velocity and goes on moving
// normally in the next step.
TEST_F(PhysicsBodyMotion, AValueThatIsNotFiniteIsRefusedAndSaidOnce) {
    enum class Given {
        Position,
        Rotation,
        Velocity,
        AngularVelocity,
        Impulse,
        Force
    };
    struct Case {
        const char* name;
        Given given;
        Vector2 value; // a rotation or an angular velocity is its x
    };
    const float nan = std::nanf("");
    const float inf = INFINITY_F;
    const Case cases[] = {
        {"position", Given::Position, {nan, 0}},
        {"rotation", Given::Rotation, {inf, 0}},
        {"velocity", Given::Velocity, {0, -inf}},
        {"angular velocity", Given::AngularVelocity, {nan, 0}},
        {"impulse", Given::Impulse, {nan, nan}},
        {"impulse overflowing the velocity", Given::Impulse, {3e38f, 0}},
        {"force", Given::Force, {inf, 0}},
    };
    // Sends the case's value to the one setter it names, so every kind of input goes through the
    // same checks below.
    const auto give = [](PhysicsBody& body, const Case& c) {
        switch (c.given) {
        case Given::Position: body.SetPosition(c.value); break;
        case Given::Rotation: body.SetRotation(c.value.x); break;
        case Given::Velocity: body.SetVelocity(c.value); break;
        case Given::AngularVelocity: body.SetAngularVelocity(c.value.x); break;
        case Given::Impulse: body.AddImpulse(c.value); break;
        case Given::Force: body.AddForce(c.value); break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is counted per case, so messages from the case before must be gone.
        test.log.Clear();
        SceneObject* object = Ball("ball", {1, 2});
        auto* body = object->GetComponent<PhysicsBody>();
        // This mass matters to the overflow case: 3e38 is a finite float, but 3e38 / 0.5 = 6e38 is
        // beyond the largest one, about 3.4e38. The resulting velocity has to be checked, not just
        // the input.
        body->SetMass(0.5f);
        body->SetVelocity({2, 0});
        Step();
        const Vector2 before = body->Position();
        // Given twice, so that the count of one below proves the repeat was refused silently.
        give(*body, c);
        give(*body, c);
        ExpectNear(body->Position(), before);
        ExpectNear(body->Velocity(), {2, 0});
        Step();
        // The speed of 2 from before the refused calls still carries the ball 2 * 0.02 = 0.04 in
        // this step.
        ExpectNear(body->Position(), before + Vector2{0.04f, 0});
        EXPECT_NEAR(body->Rotation(), 0.0f, EPS);
        EXPECT_EQ(test.log.CountContaining("not a finite number"), 1);
        test.world.Destroy(object);
        Step();
    }
}

// One step moves a body by at most 2 units, however fast it is. Even the slowest case asks for 20
// per axis in a step, so the limit applies in all of them.
TEST_F(PhysicsBodyMotion, AHugeVelocityMovesTheMostOneStepAllowsAndStaysFinite) {
    // At 3e38 on both axes the length of the velocity is about 4.2e38, which no float can hold,
    // although each component is finite.
    for (const float speed : {1e3f, 1e20f, 3e38f}) {
        SCOPED_TRACE(speed);
        SceneObject* object = Ball("ball", {0, 0});
        auto* body = object->GetComponent<PhysicsBody>();
        body->SetVelocity({speed, -speed});
        for (int step = 0; step < 50; ++step) {
            const Vector2 before = body->Position();
            Step();
            // These stop the test at the first bad value, since distances measured from a pose
            // that is not finite would say nothing.
            ASSERT_TRUE(std::isfinite(body->Position().x) && std::isfinite(body->Position().y));
            ASSERT_TRUE(std::isfinite(body->Velocity().x) && std::isfinite(body->Velocity().y));
            EXPECT_LE((body->Position() - before).Magnitude(), 2.0f + EPS);
        }
        test.world.Destroy(object);
        Step();
    }
}

TEST_F(PhysicsBodyMotion, StaticBodyDoesNotMoveEvenWithVelocity) {
    SceneObject* object = Make("post", {1, 1}, 0, true, PhysicsBody::Type::Static);
    object->AddComponent<CircleCollider>(0.5f);
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetVelocity({3, 0});
    body->AddImpulse({3, 0});
    Step(5);
    ExpectNear(body->Position(), {1, 1});
    // The velocity reads back as zero: neither the velocity set nor the impulse is kept for a
    // static body.
    ExpectNear(body->Velocity(), {0, 0});
}

TEST_F(PhysicsBodyMotion, DisabledBodyNeitherMovesNorTouches) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetVelocity({5, 0});
    body->SetEnabled(false);
    Step(5);
    ExpectNear(object->GetTransform().Position(), {0, 0});
    Collider* found = nullptr;
    // The search circle covers both the starting point and x = 0.5, where the ball would be had it
    // moved, so an empty result means its shape is really out of the queries.
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 1.0f, LayerMask::Everything(), &found, 1), 0);

    // Moved while off: it comes back where the transform is, keeping its velocity.
    object->GetTransform().SetPosition({-3, 0});
    body->SetEnabled(true);
    Step();
    // Starts from the new place at -3 and moves one step of 0.1, which shows that the speed of 5
    // outlived the time it was disabled.
    ExpectNear(body->Position(), {-2.9f, 0});
    EXPECT_EQ(Physics().OverlapCircle({-2.9f, 0}, 0.1f, LayerMask::Everything(), &found, 1), 1);
}

using PhysicsInterpolation = PhysicsFixture;

TEST_F(PhysicsInterpolation, RenderedPoseIsBetweenTheLastTwoSteps) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetVelocity({10, 0});
    body->SetAngularVelocity(100);
    Step(2); // x 0.2 then 0.4
    // No time left over: drawn at the older of the two steps, so motion never runs ahead.
    ExpectNear(body->RenderPosition(), {0.2f, 0});
    test.world.Frame(0.01f); // half a step: no step runs
    ExpectNear(body->Position(), {0.4f, 0});
    ExpectNear(body->RenderPosition(), {0.3f, 0});
    // The two steps ended at 2 and 4 degrees; half a step left over draws the angle halfway, at 3.
    EXPECT_NEAR(body->RenderRotation(), 3.0f, 1e-3f);
    test.world.Frame(0.015f); // 1.25 steps: one step runs, a quarter left
    ExpectNear(body->Position(), {0.6f, 0});
    // The leftover 0.01 and this 0.015 make 0.025 seconds. One step takes the body from 0.4 to
    // 0.6, and the remaining quarter draws it at 0.4 + 0.25 * 0.2 = 0.45.
    ExpectNear(body->RenderPosition(), {0.45f, 0});
}

TEST_F(PhysicsInterpolation, TeleportIsDrawnAtOnceWithoutSmearing) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* body = object->GetComponent<PhysicsBody>();
    body->SetVelocity({10, 0});
    Step(2);
    object->GetTransform().SetPosition({20, 0});
    test.world.Frame(0.01f);
    // Half a step is not enough to run one, yet the drawn pose already follows the moved
    // transform.
    ExpectNear(body->RenderPosition(), {20, 0});
    test.world.Frame(0.02f); // teleported, then one step of 0.2; half a step left
    ExpectNear(body->Position(), {20.2f, 0});
    // The older pose used for blending must be the place teleported to. Blending from the 0.4
    // before the jump would draw the ball near 10.3.
    ExpectNear(body->RenderPosition(), {20.1f, 0});
}

TEST_F(PhysicsInterpolation, RestingAndStaticBodiesDrawWhereTheyAre) {
    SceneObject* still = Ball("still", {1, 2});
    SceneObject* post = Make("post", {3, 4}, 0, true, PhysicsBody::Type::Static);
    Step(3);
    // Leaves half a step over so that blending takes place. Were an older pose left at the origin,
    // the resting ball would be drawn at (0.5, 1).
    test.world.Frame(0.01f);
    ExpectNear(still->GetComponent<PhysicsBody>()->RenderPosition(), {1, 2});
    ExpectNear(post->GetComponent<PhysicsBody>()->RenderPosition(), {3, 4});
}

using PhysicsColliderAttachment = PhysicsFixture;

TEST_F(PhysicsColliderAttachment, ChildCollidersJoinTheNearestBodyAtTheirLocalPose) {
    SceneObject* ship = Make("ship", {10, 0});
    ship->GetTransform().SetAngle(90);
    auto* body = ship->GetComponent<PhysicsBody>();
    SceneObject* wing = test.Create("wing", &ship->GetTransform());
    wing->GetTransform().SetLocalPosition({2, 0});
    auto* wingCollider = wing->AddComponent<CircleCollider>(0.5f);
    EXPECT_EQ(wingCollider->AttachedBody(), body);
    // The wing has no body of its own; its circle is part of the ship's, so only one exists.
    EXPECT_EQ(Physics().BodyCount(), 1);
    // The ship was turned by code: queries see it once the bodies are synced.
    Physics().SyncTransforms();
    // Local +x of a ship turned 90 degrees is world +y.
    EXPECT_EQ(Physics().OverlapPoint({10, 2}), wingCollider);
    EXPECT_EQ(Physics().OverlapPoint({12, 0}), nullptr);
    body->SetVelocity({0, -1});
    Step(10);
    // Ten steps at speed -1 lower the ship by 0.2, and the wing's shape and transform go down with
    // it from 2 to 1.8.
    EXPECT_EQ(Physics().OverlapPoint({10, 1.8f}), wingCollider);
    ExpectNear(wing->GetTransform().Position(), {10, 1.8f});
}

// The unit box scaled by (3, 2) reaches 1.5 to each side and 1 up and down. The points lie just
// inside and just outside those edges.
TEST_F(PhysicsColliderAttachment, ScaleOfTheColliderObjectSizesItsShape) {
    SceneObject* object = Make("big", {0, 0}, 0, false);
    object->GetTransform().SetLocalScale({3, 2});
    auto* box = object->AddComponent<BoxCollider>(Vector2{1, 1});
    EXPECT_EQ(Physics().OverlapPoint({1.4f, 0}), box);
    EXPECT_EQ(Physics().OverlapPoint({1.6f, 0}), nullptr);
    EXPECT_EQ(Physics().OverlapPoint({0, 0.9f}), box);
    EXPECT_EQ(Physics().OverlapPoint({0, 1.1f}), nullptr);
}

TEST_F(PhysicsColliderAttachment, ColliderMadeBeforeItsBodyMovesOntoIt) {
    SceneObject* object = Make("late", {0, 0}, 0, false);
    auto* collider = object->AddComponent<CircleCollider>(0.5f);
    EXPECT_EQ(collider->AttachedBody(), nullptr);
    EXPECT_EQ(Physics().BodyCount(), 1); // its own static body

    auto* body = object->AddComponent<PhysicsBody>();
    EXPECT_EQ(collider->AttachedBody(), body);
    // Still one: the static body that held the collider goes away when the collider moves to the
    // new one.
    EXPECT_EQ(Physics().BodyCount(), 1);
    body->SetVelocity({5, 0});
    Step(10);
    EXPECT_EQ(Physics().OverlapPoint({1, 0}), collider);
    // The shape has travelled 1 unit with its body, and nothing may stay behind where the static
    // body was.
    EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr);
}

// Only the body components are destroyed at first, while their objects stay. The collider passes
// at once from pod to ship, then to no body at all.
TEST_F(PhysicsColliderAttachment, CollidersOfADestroyedBodyGoToTheNextBodyUp) {
    SceneObject* ship = Make("ship", {0, 0});
    SceneObject* pod = test.Create("pod", &ship->GetTransform());
    auto* podBody = pod->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
    SceneObject* shield = test.Create("shield", &pod->GetTransform());
    auto* collider = shield->AddComponent<CircleCollider>(1.0f);
    EXPECT_EQ(collider->AttachedBody(), podBody);

    test.world.Destroy(podBody);
    EXPECT_EQ(collider->AttachedBody(), ship->GetComponent<PhysicsBody>());
    test.world.Destroy(ship->GetComponent<PhysicsBody>());
    EXPECT_EQ(collider->AttachedBody(), nullptr);
    // Without a body above it the collider can still be found, held by a static body of its own,
    // which is the one counted next.
    EXPECT_EQ(Physics().OverlapPoint({0.5f, 0}), collider);
    EXPECT_EQ(Physics().BodyCount(), 1);
    Step();
    // Destroying the root object takes pod and shield along, so the collider's own static body
    // must go as well.
    test.world.Destroy(ship);
    Step();
    EXPECT_EQ(Physics().BodyCount(), 0);
}

// Each change shows in queries at once, without a step. Radius 1 takes in the point at 0.9; the
// offset then moves the circle to span 2 to 4.
TEST_F(PhysicsColliderAttachment, ChangingTheOutlineRebuildsTheShape) {
    SceneObject* object = Ball("ball", {0, 0});
    auto* circle = object->GetComponent<CircleCollider>();
    EXPECT_EQ(Physics().OverlapPoint({0.9f, 0}), nullptr);
    circle->SetRadius(1.0f);
    EXPECT_EQ(Physics().OverlapPoint({0.9f, 0}), circle);
    circle->SetOffset({3, 0});
    EXPECT_EQ(Physics().OverlapPoint({0.9f, 0}), nullptr);
    EXPECT_EQ(Physics().OverlapPoint({3.9f, 0}), circle);
    // The rebuilt circle has a larger area, but without auto mass the body keeps its mass of 1.
    EXPECT_NEAR(object->GetComponent<PhysicsBody>()->Mass(), 1.0f, 1e-4f);
}

TEST_F(PhysicsColliderAttachment, PolygonsWithoutAnAreaGiveNoShapeAndSayWhy) {
    const std::vector<Vector2> line = {{0, 0}, {1, 1}, {2, 2}};
    // This ring does enclose an area, unlike the other two outlines, yet it is expected to give no
    // shape either.
    const std::vector<Vector2> nine = {{1, 0},          {0.77f, 0.64f},  {0.17f, 0.98f},
                                       {-0.5f, 0.87f},  {-0.94f, 0.34f}, {-0.94f, -0.34f},
                                       {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}};
    const std::vector<Vector2> two = {{0, 0}, {1, 0}};
    for (const auto* points : {&line, &nine, &two}) {
        test.log.Clear();
        SceneObject* object = Make("bad", {0, 0}, 0, false);
        auto* polygon = object->AddComponent<PolygonCollider>(std::span<const Vector2>(*points));
        // The component itself is still created; it just cannot be touched, and the log tells why
        // once.
        EXPECT_FALSE(polygon->IsTouchable());
        EXPECT_EQ(test.log.CountContaining("has no usable shape"), 1);
        test.world.Destroy(object);
    }
    SceneObject* object = Make("triangle", {5, 0}, 0, false);
    auto* triangle =
        object->AddComponent<PolygonCollider>(std::initializer_list<Vector2>{{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(Physics().OverlapPoint({5.5f, 0.5f}), triangle);
    // Local (1.5, 1.5) lies within the triangle's bounding box but beyond its slanted edge, where
    // x + y = 2, so this tests the real outline.
    EXPECT_EQ(Physics().OverlapPoint({6.5f, 1.5f}), nullptr);
}

} // namespace
} // namespace PhysicsTesting
