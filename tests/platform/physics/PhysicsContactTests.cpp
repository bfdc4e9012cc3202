/*
 * Puts balls a known distance apart in a small scene, runs enough frames for them to meet, and
 * then reads from each party's ContactLog what it was told. The tests go from plain contacts
 * through layer filtering and switched-off shapes to handlers that destroy or create objects while
 * contacts are being delivered. Rounds of a loop share one world, so each round ends by destroying
 * its objects and stepping once more; otherwise leftovers would touch the next round's balls. The
 * layer table is static state shared by all worlds, so the test that edits it also resets it at
 * the start of each round.
 */
#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsInternal.h"

namespace PhysicsTesting {
namespace {

using PhysicsContacts = PhysicsFixture;

// A dynamic ball on layer 3 flies at a still ball without a body on layer 4.
struct Encounter {
    SceneObject* mover;
    SceneObject* target;
    ContactLog* moverLog;
    ContactLog* targetLog;
};

// Sets the mover going at 5 units a second along +x and gives both objects a log. Start positions,
// layers and trigger flags stay as the caller made them, so the caller must place the target to
// the right of the mover.
Encounter MakeEncounter(PhysicsFixture& fixture, SceneObject* mover, SceneObject* target) {
    mover->GetComponent<PhysicsBody>()->SetVelocity({5, 0});
    return {mover, target, mover->AddComponent<ContactLog>(), target->AddComponent<ContactLog>()};
    (void)fixture;
}

// One trigger among the two is enough to make the contact a trigger for both parties. Each side
// must hear it exactly once, with its own collider under `own` and the opposite one under `other`,
// so the two entries mirror each other.
TEST_F(PhysicsContacts, BothPartiesHearATriggerOrACollisionWithTheOtherColliderAndLayer) {
    struct Case {
        const char* name;
        bool moverTrigger;
        bool targetTrigger;
    };
    const Case cases[] = {
        {"two solid shapes", false, false},
        {"the mover is a trigger", true, false},
        {"the target is a trigger", false, true},
        {"both are triggers", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Encounter e = MakeEncounter(*this, Ball("bullet", {-2, 0}, 0.5f, 3, true, c.moverTrigger),
                                          Ball("rock", {0, 0}, 0.5f, 4, false, c.targetTrigger));
        // The centres start 2 apart and the radii add up to 1, so the shapes meet after 1 unit of
        // travel. At about 0.02 s a frame, 30 frames carry an unhindered mover 3 units, from x =
        // -2 to about 1, while a solid rock holds it near x = -1.
        Step(30);
        const bool trigger = c.moverTrigger || c.targetTrigger;
        auto* moverCollider = e.mover->GetComponent<CircleCollider>();
        auto* targetCollider = e.target->GetComponent<CircleCollider>();
        ASSERT_EQ(e.moverLog->Count(), 1);
        ASSERT_EQ(e.targetLog->Count(), 1);
        const ContactLog::Entry& heardByMover = e.moverLog->entries[0];
        const ContactLog::Entry& heardByTarget = e.targetLog->entries[0];
        EXPECT_EQ(heardByMover.trigger, trigger);
        EXPECT_EQ(heardByTarget.trigger, trigger);
        EXPECT_EQ(heardByMover.other, targetCollider);
        EXPECT_EQ(heardByMover.otherLayer, 4);
        EXPECT_EQ(heardByMover.own, moverCollider);
        EXPECT_EQ(heardByTarget.other, moverCollider);
        EXPECT_EQ(heardByTarget.otherLayer, 3);
        EXPECT_EQ(heardByTarget.own, targetCollider);
        // Normals point from the other party toward the one hearing.
        EXPECT_NEAR(heardByMover.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(heardByTarget.normal.x, 1.0f, 1e-3f);
        // A trigger lets the mover through; a solid rock stops it.
        const float moverX = e.mover->GetTransform().Position().x;
        if (trigger)
            EXPECT_GT(moverX, 0.5f);
        else
            EXPECT_LT(moverX, -0.9f);
        // Destruction takes effect by the end of a frame, so the extra step clears both balls
        // before the next round puts new ones in the same places.
        test.world.Destroy(e.mover);
        test.world.Destroy(e.target);
        Step();
    }
}

// The hull has a collider but no body of its own; the body sits on its parent. Both objects must
// hear the contact, and the ship's entry still names the hull's collider as `own`, so a listener
// on the body's object can tell which part was hit.
TEST_F(PhysicsContacts, ChildColliderContactReachesItsObjectAndTheBodyObject) {
    SceneObject* ship = Make("ship", {-3, 0});
    auto* shipLog = ship->AddComponent<ContactLog>();
    SceneObject* hull = test.Create("hull", &ship->GetTransform());
    // Relative to the ship at x = -3 this puts the hull at x = -2. Its edge is then 1 unit short
    // of the rock's, which 20 frames at speed 5 (about 2 units) cover.
    hull->GetTransform().SetLocalPosition({1, 0});
    auto* hullCollider = hull->AddComponent<CircleCollider>(0.5f);
    auto* hullLog = hull->AddComponent<ContactLog>();
    ship->GetComponent<PhysicsBody>()->SetVelocity({5, 0});
    SceneObject* rock = Ball("rock", {0, 0}, 0.5f, 2, false);
    auto* rockLog = rock->AddComponent<ContactLog>();
    Step(20);
    ASSERT_EQ(hullLog->Count(), 1);
    ASSERT_EQ(shipLog->Count(), 1);
    ASSERT_EQ(rockLog->Count(), 1);
    EXPECT_EQ(shipLog->entries[0].own, hullCollider);
    EXPECT_EQ(shipLog->entries[0].otherLayer, 2);
    EXPECT_EQ(rockLog->entries[0].other, hullCollider);
}

TEST_F(PhysicsContacts, DisabledListenersAreNotCalled) {
    const Encounter e = MakeEncounter(*this, Ball("bullet", {-2, 0}), Ball("rock", {0, 0}, 0.5f, 0, false));
    // Only the listener is switched off. The rock's collider stays on, which is why the mover
    // still hears the contact.
    e.targetLog->SetEnabled(false);
    Step(20);
    EXPECT_EQ(e.moverLog->Count(), 1);
    EXPECT_EQ(e.targetLog->Count(), 0);
}

// Checks that the matrix is symmetric and that changes reach shapes that already exist. Blocking
// the pair or changing the mover's layer after creation must have the same effect as having set it
// up that way from the start.
TEST_F(PhysicsContacts, CollisionMatrixDecidesWhichLayersTouch) {
    struct Case {
        const char* name;
        int moverLayer;
        int targetLayer;
        bool blockBeforeCreation; // 3 and 4 do not collide
        bool blockAfterCreation;
        int moverLayerChangedTo; // -1: kept
        bool expectContact;
    };
    const Case cases[] = {
        {"all collide by default", 3, 4, false, false, -1, true},
        {"pair blocked", 3, 4, true, false, -1, false},
        {"pair blocked the other way round", 4, 3, true, false, -1, false},
        {"another pair still collides", 3, 5, true, false, -1, true},
        {"a layer blocked with itself", 3, 3, false, false, -1, true},
        {"blocked while playing", 3, 4, false, true, -1, false},
        {"mover moved onto a blocked layer", 5, 4, true, false, 3, false},
        {"mover moved off a blocked layer", 3, 4, true, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsLayers::Reset();
        if (c.blockBeforeCreation) PhysicsLayers::SetLayerCollision(3, 4, false);
        const Encounter e = MakeEncounter(*this, Ball("bullet", {-2, 0}, 0.5f, c.moverLayer),
                                          Ball("rock", {0, 0}, 0.5f, c.targetLayer, false));
        // One frame lets the shapes come into being with the old settings. The mover covers only
        // about 0.1 of the 1 unit gap, so no contact can have begun before the matrix or the layer
        // changes below.
        Step();
        // The arguments are swapped compared with the call above, so this also proves that the
        // order of the two layers does not matter.
        if (c.blockAfterCreation) PhysicsLayers::SetLayerCollision(4, 3, false);
        if (c.moverLayerChangedTo >= 0) e.mover->SetLayer(c.moverLayerChangedTo);
        Step(30);
        EXPECT_EQ(e.moverLog->Count(), c.expectContact ? 1 : 0);
        EXPECT_EQ(e.targetLog->Count(), c.expectContact ? 1 : 0);
        test.world.Destroy(e.mover);
        test.world.Destroy(e.target);
        Step();
    }
    // Clears what the last round left blocked, so that the checks below see only the pair they set
    // themselves.
    PhysicsLayers::Reset();
    PhysicsLayers::SetLayerCollision(7, 7, false);
    EXPECT_FALSE(PhysicsLayers::LayersCollide(7, 7));
    EXPECT_TRUE(PhysicsLayers::LayersCollide(7, 8));
    // Blocking a layer with itself clears just its own bit in its mask; the other 31 stay set.
    EXPECT_EQ(PhysicsLayers::CollisionMask(7), ~(1u << 7));
}

// Switching a collider off, by itself or through its object, must hide it from contacts and
// queries at once while its shape stays in place. Switching it on again while the visitor still
// overlaps it counts as a new contact.
TEST_F(PhysicsContacts, SwitchedOffColliderStopsTouchingAndReturnsWhenSwitchedOn) {
    struct Case {
        const char* name;
        bool byObject; // deactivate the object rather than the component
    };
    for (const Case& c : {Case{"collider disabled", false}, Case{"object deactivated", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* zone = Ball("zone", {0, 0}, 2.0f, 0, false, true);
        auto* zoneCollider = zone->GetComponent<CircleCollider>();
        SceneObject* visitor = Ball("visitor", {0.5f, 0});
        auto* log = visitor->AddComponent<ContactLog>();
        Step();
        ASSERT_EQ(log->Count(), 1);
        // Kept to compare after switching off. An unchanged pointer and body count show that
        // nothing was torn down and rebuilt.
        const b2Fixture* fixture = zoneCollider->Internal().fixture;
        const int bodies = Physics().BodyCount();

        auto switchTo = [&](bool on) {
            if (c.byObject)
                zone->SetActive(on);
            else
                zoneCollider->SetEnabled(on);
        };
        switchTo(false);
        Collider* found[4] = {};
        EXPECT_FALSE(zoneCollider->IsTouchable());
        // The probe at x = -1.5 lies inside the zone, which reaches to -2, but away from the
        // visitor, which spans 0 to 1. An answer here could therefore only be the zone. No step
        // has run since the switch, so the queries must notice it immediately.
        EXPECT_EQ(Physics().OverlapCircle({-1.5f, 0}, 0.1f, LayerMask::Everything(), found, 4), 0);
        // From x = -5 the ray ends at -1.5: past the zone's edge at -2 but short of the visitor at
        // 0, which would otherwise be a valid hit.
        EXPECT_FALSE(Physics().Raycast({-5, 0}, {1, 0}, 3.5f).has_value());
        EXPECT_EQ(Physics().OverlapPoint({-1.5f, 0}), nullptr);
        Step(3);
        EXPECT_EQ(log->Count(), 1);
        // The same shape is kept, only its filter changes.
        EXPECT_EQ(zoneCollider->Internal().fixture, fixture);
        EXPECT_EQ(Physics().BodyCount(), bodies);

        switchTo(true);
        EXPECT_EQ(Physics().OverlapPoint({-1.5f, 0}), zoneCollider);
        Step();
        ASSERT_EQ(log->Count(), 2) << "the contact ended while off and begins again";
        EXPECT_EQ(log->entries[1].other, zoneCollider);
        test.world.Destroy(zone);
        test.world.Destroy(visitor);
        Step();
    }
}

// Contacts found in one step are delivered one after another, so a handler can remove a party that
// still has contacts waiting. Those must be dropped for both sides, whichever of the four ways the
// mine was taken out.
TEST_F(PhysicsContacts, PartyTakenOutByAnEarlierHandlerHearsAndIsHeardNoMore) {
    // A mine touched by three balls in the same step acts on the first contact it
    // hears; everything after that must skip it.
    enum class Act {
        DisableCollider,
        DeactivateObject,
        DestroyObject,
        DestroyCollider
    };
    struct Case {
        const char* name;
        Act act;
    };
    const Case cases[] = {
        {"collider switched off", Act::DisableCollider},
        {"object deactivated", Act::DeactivateObject},
        {"object destroyed", Act::DestroyObject},
        {"collider destroyed", Act::DestroyCollider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* mine = Ball("mine", {0, 0}, 0.5f, 0, true, true);
        auto* mineCollider = mine->GetComponent<CircleCollider>();
        auto* mineLog = mine->AddComponent<ContactLog>();
        // Sits on the same object as the acting log and was added after it. The zero expected
        // below holds because the first log is called first and its act also silences the
        // listeners still to come for that same contact.
        auto* mineLateLog = mine->AddComponent<ContactLog>();
        // The raw pointer would dangle in the clean-up after a handler has destroyed the mine; the
        // handle yields null instead.
        const Ref<SceneObject> mineHandle(mine);
        bool acted = false;
        int mineHeard = 0;
        int mineLateHeard = 0;
        // Counted here: the logs of a destroyed mine are freed at the end of the frame.
        mineLateLog->onContact = [&](ContactLog&, const Contact&) { ++mineLateHeard; };
        mineLog->onContact = [&](ContactLog&, const Contact&) {
            ++mineHeard;
            if (acted) return;
            acted = true;
            switch (c.act) {
            case Act::DisableCollider: mineCollider->SetEnabled(false); break;
            case Act::DeactivateObject: mine->SetActive(false); break;
            case Act::DestroyObject: test.world.Destroy(mine); break;
            case Act::DestroyCollider: test.world.Destroy(mineCollider); break;
            }
        };
        std::vector<SceneObject*> balls;
        std::vector<ContactLog*> logs;
        int heardAfterAct = 0;
        // Each ball is 0.8 from the mine, less than the radii's sum of 1, so all three overlap it
        // from the first step. They are at least 1.13 apart from one another, so the mine is the
        // only thing they touch at the start.
        for (Vector2 at : {Vector2{0.8f, 0}, Vector2{-0.8f, 0}, Vector2{0, 0.8f}}) {
            balls.push_back(Ball("ball", at));
            logs.push_back(balls.back()->AddComponent<ContactLog>());
            logs.back()->onContact = [&](ContactLog&, const Contact& contact) {
                if (acted && contact.other == mineCollider) ++heardAfterAct;
            };
        }
        Step();
        EXPECT_TRUE(acted);
        EXPECT_EQ(mineHeard, 1);
        EXPECT_EQ(mineLateHeard, 0);
        EXPECT_EQ(heardAfterAct, 0);
        int heardOfMine = 0;
        // The ball of the first contact may be told before or after the mine acts, so zero and one
        // are both right. The mine's collider may be freed by now; CountFrom only compares its
        // address.
        for (ContactLog* log : logs) heardOfMine += log->CountFrom(mineCollider);
        EXPECT_LE(heardOfMine, 1);
        // Nothing dangling: the world keeps stepping and the balls keep touching each other.
        Step(5);
        test.world.Destroy(mineHandle.Get()); // none once a handler destroyed it
        for (SceneObject* ball : balls) test.world.Destroy(ball);
        // Has to run inside the loop body: the callbacks hold references to this round's locals,
        // and the step removes the logs that own those callbacks.
        Step();
        EXPECT_EQ(Physics().BodyCount(), 0);
    }
}

// Changes the world from inside a callback: a new body is made and the other party of the current
// contact is destroyed.
TEST_F(PhysicsContacts, HandlersMayCreateAndDestroyBodies) {
    const Encounter e = MakeEncounter(*this, Ball("bullet", {-2, 0}), Ball("rock", {0, 0}, 0.5f, 0, false));
    SceneObject* spark = nullptr;
    e.targetLog->onContact = [&](ContactLog&, const Contact&) {
        spark = Ball("spark", {0, 3});
        spark->GetComponent<PhysicsBody>()->SetVelocity({0, 1});
        test.world.Destroy(e.mover);
    };
    Step(20);
    ASSERT_NE(spark, nullptr);
    // The shapes meet about halfway through the 20 frames, so the spark has time to rise above its
    // start at y = 3. That shows a body created during delivery is simulated like any other.
    EXPECT_GT(spark->GetTransform().Position().y, 3.0f);
    EXPECT_EQ(Physics().PendingContactCount(), 0);
}

// A kinematic body reports contacts with dynamic bodies only. The bullet is a trigger, so nothing
// stops it: at speed 10 it goes from x = -2 to about 2 in 20 frames and passes over the whole
// target in each case.
TEST_F(PhysicsContacts, KinematicBodiesOnlyTouchDynamicOnes) {
    struct Case {
        const char* name;
        PhysicsBody::Type targetType;
        bool expectContact;
    };
    const Case cases[] = {
        {"kinematic against dynamic", PhysicsBody::Type::Dynamic, true},
        {"kinematic against kinematic", PhysicsBody::Type::Kinematic, false},
        {"kinematic against static", PhysicsBody::Type::Static, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* bullet = Ball("bullet", {-2, 0}, 0.25f, 0, true, true);
        auto* bulletBody = bullet->GetComponent<PhysicsBody>();
        bulletBody->SetKinematic(true);
        bulletBody->SetVelocity({10, 0});
        auto* log = bullet->AddComponent<ContactLog>();
        SceneObject* target = Make("target", {0, 0}, 0, true, c.targetType);
        target->AddComponent<CircleCollider>(0.5f);
        Step(20);
        EXPECT_EQ(log->Count(), c.expectContact ? 1 : 0);
        test.world.Destroy(bullet);
        test.world.Destroy(target);
        Step();
    }
}

} // namespace
} // namespace PhysicsTesting
