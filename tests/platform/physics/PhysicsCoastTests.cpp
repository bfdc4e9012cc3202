// A kinematic body with no collider switched on (a part broken off and
// drifting away) is moved by the world rather than by the physics engine: to
// the bit where the engine would have put it, and back in the engine as soon
// as it could touch anything.

#include "PhysicsTestSupport.h"

namespace PhysicsTesting {
namespace {

class PhysicsCoast : public PhysicsFixture {
protected:
    // A kinematic ball at the origin moving at `velocity` and turning at `spin`.
    PhysicsBody* Drifter(const char* name, bool colliderOn, Vector2 velocity, float spin) {
        SceneObject* ball = Ball(name, {0, 0});
        ball->GetComponent<CircleCollider>()->SetEnabled(colliderOn);
        auto* body = ball->GetComponent<PhysicsBody>();
        body->SetKinematic(true);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        return body;
    }
};

TEST_F(PhysicsCoast, ACoastingBodyMovesExactlyAsTheEngineMovesOne) {
    struct Case {
        const char* name;
        Vector2 velocity;
        float spin;
    };
    const Case cases[] = {
        {"slow drift", {3.0f, -1.5f}, 45.0f},
        {"beyond the engine's limits on a step's travel and turn", {250.0f, 40.0f}, 9000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at the same place; the engine's ball is on a layer that touches nothing there.
        PhysicsBody* engine = Drifter("engine", true, c.velocity, c.spin);
        PhysicsBody* coaster = Drifter("coaster", false, c.velocity, c.spin);
        for (int i = 0; i < 40; ++i) {
            Step();
            ASSERT_EQ(coaster->Position().x, engine->Position().x) << "step " << i;
            ASSERT_EQ(coaster->Position().y, engine->Position().y) << "step " << i;
            ASSERT_EQ(coaster->Rotation(), engine->Rotation()) << "step " << i;
            ASSERT_EQ(coaster->Velocity().x, engine->Velocity().x) << "step " << i;
            ASSERT_EQ(coaster->AngularVelocity(), engine->AngularVelocity()) << "step " << i;
        }
        EXPECT_TRUE(coaster->IsCoasting());
        EXPECT_FALSE(engine->IsCoasting());
        EXPECT_EQ(coaster->GetTransform().Position(), engine->GetTransform().Position());
        EXPECT_EQ(coaster->RenderPosition(), engine->RenderPosition());
        test.world.Destroy(&engine->Object());
        test.world.Destroy(&coaster->Object());
        Step();
    }
}

TEST_F(PhysicsCoast, ACoastingBodyIsBackInTheEngineOnceItCouldTouchOrIsNoLongerKinematic) {
    SceneObject* zone = Ball("zone", {2, 0}, 1.0f, 0, true, true); // a kinematic body touches no static one
    PhysicsBody* drifter = Drifter("drifter", false, {5, 0}, 0);
    auto* log = drifter->Object().AddComponent<ContactLog>();
    auto* collider = drifter->Object().GetComponent<CircleCollider>();
    Step(10); // through the zone and out, touching nothing
    ASSERT_TRUE(drifter->IsCoasting());
    ASSERT_EQ(log->Count(), 0);

    drifter->GetTransform().SetPosition({0, 0}); // moved by code, it still coasts from there
    Step();
    EXPECT_TRUE(drifter->IsCoasting());
    EXPECT_NEAR(drifter->Position().x, 0.1f, 1e-5f);

    collider->SetEnabled(true);
    EXPECT_FALSE(drifter->IsCoasting()) << "at once";
    Collider* found = nullptr;
    EXPECT_EQ(Physics().OverlapCircle({0.1f, 0}, 0.1f, LayerMask::Everything(), &found, 1), 1);
    EXPECT_EQ(found, collider);
    Step(8);
    ASSERT_EQ(log->Count(), 1);
    EXPECT_EQ(log->entries[0].other, zone->GetComponent<CircleCollider>());

    collider->SetEnabled(false);
    Step();
    EXPECT_TRUE(drifter->IsCoasting());
    Physics().SetGravity({0, -10});
    drifter->SetKinematic(false);
    EXPECT_FALSE(drifter->IsCoasting());
    Step(5);
    EXPECT_FALSE(drifter->IsCoasting());
    EXPECT_LT(drifter->Velocity().y, 0.0f) << "a dynamic body falls";
}

} // namespace
} // namespace PhysicsTesting
