/*
 * Puts a breakable spike on a grunt-like owner and follows it through its life: initialised,
 * revived, hit, broken off, faded out and taken back. A break first tells the listeners, then
 * moves the spike from its owner to the holder, switches its collider off and pushes it along the
 * way it points. Reset undoes this and puts it back on its remembered place, but leaves health
 * alone. The order matters: the spike needs a frame to remember its place, then OnInitialized
 * fills its health, then Reset makes it touchable.
 */
#include "GruntTestSupport.h"

#include "enemies/BaseSawGruntSpike.h"
#include "enemies/CharacterSpike.h"
#include "screens/AbandonedObjectsHolder.h"
#include "weapons/BaseBullet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quillfen::BaseSawGruntSpike;
using Testing::Enemies::STEP;

// Seconds. Set on the spikes so that the tests know when a broken one has vanished.
constexpr float FADE = 0.5f;

// A grunt-like owner carrying one spike pointing along its local +y at (0, 0.6),
// with a holder for broken parts unless a case leaves it out.
template <typename Spike = BaseSawGruntSpike> struct SpikeWorld {
    // One frame of this world is one physics step, so positions can be worked out as speed * steps
    // * STEP.
    Testing::TestWorld test{STEP};
    AbandonedObjectsHolder* holder = nullptr;
    Engine::SceneObject* owner = nullptr;
    Spike* spike = nullptr;
    std::vector<Spike*> killed;
    std::vector<bool> attachedWhenKilled;

    // The owner is turned before the spike is attached, so the spike's local place is the same at
    // any angle while its direction in the world changes.
    explicit SpikeWorld(bool withHolder = true, float ownerAngle = 0.0f) {
        if (withHolder) holder = test.Create("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
        owner = test.Create("Grunt");
        owner->GetTransform().SetAngle(ownerAngle);
        // Gives the owner a body, which the tests set moving to see whether the spike is carried
        // along.
        Testing::Enemies::AddMover(*owner, {});
        spike = Testing::Enemies::MakeSpike<Spike>(test.world, &owner->GetTransform());
        spike->GetTransform().SetLocalPosition({0.0f, 0.6f});
        // Uneven on purpose: a reset that lost the scale or swapped its axes would not match.
        spike->GetTransform().SetLocalScale({0.5f, 0.8f});
        spike->Renderer()->SpriteFade()->SetAnimationDuration(FADE);
        spike->SetMaxHealth(5.0f);
        spike->SetPushBackForceMultiplier(20.0f);
        // The callback holds this fixture's address, so a SpikeWorld must not be copied or moved
        // once made. The cast down is sound because the one spike subscribed to here was made as a
        // Spike.
        spike->OnKilled.Subscribe([this](BaseSawGruntSpike* s) {
            killed.push_back(static_cast<Spike*>(s));
            // Noted inside the callback, since by the time OnDamaged returns the spike has already
            // left its owner.
            attachedWhenKilled.push_back(s->IsUnbroken() && s->Parent() == &owner->GetTransform());
        });
        test.RunFrames(1, STEP); // the spike remembers its place before its first frame
        spike->OnInitialized();
        spike->Reset(); // revived with its owner
    }
    // The word template is needed because the type of spike depends on the parameter; without it
    // the < would be read as less-than.
    Engine::PhysicsBody& SpikeBody() const { return *spike->template GetComponent<Engine::PhysicsBody>(); }
    float SpikeAlpha() const { return spike->Renderer()->SpriteFade()->GetColor().a; }
    void Steps(int count) { test.RunFrames(count, STEP); }
};

// A bullet's collider, as what touches a spike hands it over.
Engine::Collider* Bullet(Testing::TestWorld& test, float damage, float stoppingPower) {
    Engine::SceneObject* object = test.Create("Bullet");
    // Far from the spike, so physics brings about no contact and the one hit is the one the test
    // hands over.
    object->GetTransform().SetPosition({100.0f, 100.0f});
    auto* collider = object->AddComponent<Engine::CircleCollider>(0.1f);
    collider->SetTrigger(true);
    object->AddComponent<General::Base::BaseBullet>(
        General::Base::BaseBulletSettings{.damage = damage, .stoppingPower = stoppingPower});
    return collider;
}

} // namespace

TEST(BreakableSpike, InitialisingLeavesItAttachedWholeAndUntouchable) {
    SpikeWorld<> world;
    // Below the maximum, so that the 5 read back can come from nothing but OnInitialized.
    world.spike->SetHealth(1.0f);
    world.spike->OnInitialized();
    EXPECT_EQ(world.spike->Health(), 5.0f);
    EXPECT_TRUE(world.spike->IsUnbroken());
    EXPECT_TRUE(world.spike->IsPartKinematic());
    EXPECT_FALSE(world.spike->IsColliderActive());
    world.spike->Reset();
    EXPECT_TRUE(world.spike->IsColliderActive()) << "the owner's revival switches it on";
}

TEST(BreakableSpike, OnlyABulletHurtsItAndItBreaksAtZeroHealth) {
    struct Case {
        float damage;
        bool breaks;
        float healthLeft;
    };
    // Health at exactly 0 breaks the spike, and 0.1 does not. Health is not clamped either: 5 - 10
    // leaves -5.
    for (const Case c : {Case{5.0f, true, 0.0f}, Case{4.9f, false, 0.1f}, Case{10.0f, true, -5.0f}}) {
        SpikeWorld<> world;
        world.spike->SetHealth(5.0f);
        world.spike->OnGotHit(Bullet(world.test, c.damage, 2.0f));
        EXPECT_EQ(!world.spike->IsUnbroken(), c.breaks) << c.damage;
        EXPECT_NEAR(world.spike->Health(), c.healthLeft, 1e-5f) << c.damage;
        EXPECT_EQ(world.killed.size(), c.breaks ? 1u : 0u) << c.damage;
    }
    SpikeWorld<> world;
    world.spike->SetHealth(5.0f);
    // A collider whose object has no bullet component, and a null collider, must both pass without
    // harm.
    Engine::SceneObject* wall = world.test.Create("Wall");
    world.spike->OnGotHit(wall->AddComponent<Engine::CircleCollider>(1.0f));
    world.spike->OnGotHit(nullptr);
    EXPECT_EQ(world.spike->Health(), 5.0f) << "what is not a bullet does nothing";
}

TEST(BreakableSpike, ABreakTellsItsListenersFirstThenFliesOffAlongItsPointUnderTheHolder) {
    SpikeWorld<> world;
    world.spike->SetHealth(5.0f);
    world.spike->OnDamaged(5.0f, 2.0f, {1.0f, 0.0f}); // the blow's direction plays no part
    ASSERT_EQ(world.killed.size(), 1u);
    EXPECT_EQ(world.killed[0], world.spike);
    EXPECT_TRUE(world.attachedWhenKilled[0]) << "listeners run before the spike moves";

    EXPECT_FALSE(world.spike->IsUnbroken());
    EXPECT_EQ(world.spike->Parent(), &world.holder->Transform());
    EXPECT_FALSE(world.spike->IsColliderActive());
    EXPECT_TRUE(world.spike->IsPartKinematic());
    EXPECT_EQ(world.spike->GetTransform().Position(), (Engine::Vector2{0.0f, 0.6f}))
        << "it keeps its world pose";
    // Up is +y: stopping power 2 times the multiplier 20, on a body of mass 1.
    EXPECT_NEAR(world.SpikeBody().Velocity().x, 0.0f, 1e-4f);
    // 2 * 20 / 1 = 40, upward, although the blow came along x.
    EXPECT_NEAR(world.SpikeBody().Velocity().y, 40.0f, 1e-3f);

    // It no longer moves with its owner, drifts on unslowed, and fades out.
    world.owner->GetComponent<Engine::PhysicsBody>()->SetVelocity({-3.0f, 0.0f});
    // Drifting 8 steps at an unchanged 40 gives the distance checked below; x stays at 0 while the
    // owner moves off to the left.
    world.Steps(8);
    EXPECT_NEAR(world.spike->GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.spike->GetTransform().Position().y, 0.6f + 40.0f * 8 * STEP, 1e-2f);
    EXPECT_NEAR(world.SpikeBody().Velocity().y, 40.0f, 1e-3f);
    EXPECT_LT(world.SpikeAlpha(), 1.0f);
    // Counted on top of the steps already run, so the fade is well over by now.
    world.test.RunFor(FADE, STEP);
    EXPECT_EQ(world.SpikeAlpha(), 0.0f);
}

TEST(BreakableSpike, FadedOutItStopsDriftingUntilItsOwnerTakesItBack) {
    SpikeWorld<> world;
    world.spike->OnDamaged(5.0f, 2.0f, {});
    world.Steps(4);
    EXPECT_FALSE(world.SpikeBody().IsResting()) << "fading out, it drifts on";
    world.test.RunFor(FADE, STEP);
    ASSERT_EQ(world.SpikeAlpha(), 0.0f);
    // Two steps of margin for the body to come to rest before its place is noted.
    world.Steps(2);
    const Engine::Vector2 faded = world.spike->GetTransform().Position();
    world.Steps(8);
    EXPECT_EQ(world.spike->GetTransform().Position(), faded) << "nothing of it is left to see";
    EXPECT_TRUE(world.SpikeBody().IsResting()) << "and it costs the step nothing";

    world.spike->Reset();
    // The owner is set moving after the reset, so a spike that had merely been put back in place
    // but was still resting would be left behind.
    world.owner->GetComponent<Engine::PhysicsBody>()->SetVelocity({-2.0f, 0.0f});
    world.Steps(8);
    EXPECT_NEAR(world.spike->GetTransform().Position().x, world.owner->GetTransform().Position().x, 1e-3f)
        << "back on its owner";
}

// Here the spike has no collider of its own and uses one that belongs to the owner's body. While
// it is attached its own body would be a second one moving the same spike, so that body is off and
// comes on for the flight.
TEST(BreakableSpike, OnAHitboxOfItsOwnersBodyItsOwnBodyIsOffUntilTheBreak) {
    SpikeWorld<> world;
    Engine::SceneObject* hitboxObject = world.test.Create("SpikeHitbox", &world.owner->GetTransform());
    hitboxObject->GetTransform().SetLocalPosition({0.0f, 0.6f});
    auto* hitbox = hitboxObject->AddComponent<Engine::CircleCollider>(0.1f);
    hitbox->SetTrigger(true);
    hitbox->SetFollowsObject(true);
    auto* spike = Testing::Enemies::MakeSpike<BaseSawGruntSpike>(world.test.world, &world.owner->GetTransform(),
                                                                 hitbox);
    spike->GetTransform().SetLocalPosition({0.0f, 0.6f});
    spike->Renderer()->SpriteFade()->SetAnimationDuration(FADE);
    spike->SetMaxHealth(1.0f);
    spike->SetPushBackForceMultiplier(20.0f);
    // As in SpikeWorld, a frame has to pass so that the place is remembered before the spike is
    // initialised and revived.
    world.Steps(1);
    spike->OnInitialized();
    spike->Reset();
    auto& body = *spike->GetComponent<Engine::PhysicsBody>();
    EXPECT_EQ(hitbox->AttachedBody(), world.owner->GetComponent<Engine::PhysicsBody>());
    EXPECT_TRUE(spike->IsColliderActive()) << "the hitbox is its collider";
    EXPECT_FALSE(body.Enabled()) << "its owner carries it";

    world.owner->GetComponent<Engine::PhysicsBody>()->SetVelocity({-2.0f, 0.0f});
    world.Steps(8);
    EXPECT_NEAR(spike->GetTransform().Position().x, world.owner->GetTransform().Position().x, 1e-3f);

    spike->OnDamaged(1.0f, 1.0f, {});
    EXPECT_TRUE(body.Enabled()) << "it drifts on its own body";
    // The hitbox stays on the owner when the spike flies off, so it has to go off, or shots would
    // still hit the empty place.
    EXPECT_FALSE(spike->IsColliderActive());
    // 1 * 20 on the body that was off a moment ago: the body must be on before the push is given.
    EXPECT_NEAR(body.Velocity().y, 20.0f, 1e-3f);
    // The owner is still moving, so the flight is measured from the place of the break, and an
    // unchanged x shows that the owner no longer pulls the spike.
    const Engine::Vector2 brokeAt = spike->GetTransform().Position();
    world.Steps(5);
    EXPECT_NEAR(spike->GetTransform().Position().y, brokeAt.y + 20.0f * 5 * STEP, 1e-3f);
    EXPECT_NEAR(spike->GetTransform().Position().x, brokeAt.x, 1e-3f) << "no longer carried";

    spike->Reset();
    EXPECT_FALSE(body.Enabled());
    EXPECT_TRUE(spike->IsColliderActive());
}

TEST(BreakableSpike, TheImpulseFollowsWhereTheSpikePointsInTheWorld) {
    // Turned by 90 degrees, local +y becomes world -x, so a stopping power of 0.5 gives -(0.5 *
    // 20) = -10 along x and nothing along y.
    SpikeWorld<> world(true, 90.0f); // the owner turned a quarter: the spike points along -x
    world.spike->SetHealth(1.0f);
    world.spike->OnKilledRoutine(0.5f, false);
    EXPECT_NEAR(world.SpikeBody().Velocity().x, -10.0f, 1e-3f);
    EXPECT_NEAR(world.SpikeBody().Velocity().y, 0.0f, 1e-3f);
}

// The first blast leaves 5 - 3 = 2, the second -1, which breaks the spike as a bullet would, with
// the same push of 1 * 20. What differs is that OnKilled is not raised, so a listener cannot count
// on hearing of every break.
TEST(BreakableSpike, ExplosionDamageBreaksItSilently) {
    SpikeWorld<> world;
    world.spike->SetHealth(5.0f);
    world.spike->OnExplosionDamaged(3.0f, 1.0f, {0.0f, 1.0f});
    EXPECT_EQ(world.spike->Health(), 2.0f);
    EXPECT_TRUE(world.spike->IsUnbroken());
    world.spike->OnExplosionDamaged(3.0f, 1.0f, {0.0f, 1.0f});
    EXPECT_FALSE(world.spike->IsUnbroken());
    EXPECT_TRUE(world.killed.empty()) << "an explosion's break counts for nothing";
    EXPECT_NEAR(world.SpikeBody().Velocity().y, 20.0f, 1e-3f);
    world.test.RunFor(FADE + STEP, STEP);
    EXPECT_EQ(world.SpikeAlpha(), 0.0f);
}

TEST(BreakableSpike, AResetPutsItBackWhereItSatAndKeepsItThere) {
    SpikeWorld<> world;
    world.spike->SetTrailsEnabled(true);
    world.spike->OnDamaged(5.0f, 2.0f, {});
    // Longer than the fade, so the reset starts from a spike that is invisible, at rest and far
    // away.
    world.test.RunFor(1.0f, STEP);
    ASSERT_GT(world.spike->MainTrail()->PointCount(), 0);
    ASSERT_GT(world.spike->HighlightTrail()->PointCount(), 0) << "trails draw on as it flies";

    world.spike->Reset();
    EXPECT_TRUE(world.spike->IsUnbroken());
    EXPECT_TRUE(world.spike->IsColliderActive());
    EXPECT_TRUE(world.spike->IsPartKinematic());
    EXPECT_EQ(world.spike->Parent(), &world.owner->GetTransform());
    EXPECT_EQ(world.spike->GetTransform().LocalPosition(), (Engine::Vector2{0.0f, 0.6f}));
    EXPECT_EQ(world.spike->GetTransform().LocalAngle(), 0.0f);
    EXPECT_EQ(world.spike->GetTransform().LocalScale(), (Engine::Vector2{0.5f, 0.8f}));
    // The trails have to be emptied, or they would draw a line from where the spike flew to where
    // it sits now.
    EXPECT_EQ(world.spike->MainTrail()->PointCount(), 0);
    EXPECT_EQ(world.spike->HighlightTrail()->PointCount(), 0);
    // The break took it from 5 to 0 and Reset left it there; whoever revives the spike has to set
    // its health as well.
    EXPECT_EQ(world.spike->Health(), 0.0f) << "health is the owner's to restore";

    // It rides on its owner again, without the speed of its break, and fades back in.
    world.owner->GetComponent<Engine::PhysicsBody>()->SetVelocity({-2.0f, 0.0f});
    world.Steps(16);
    const Engine::Vector2 ownerAt = world.owner->GetTransform().Position();
    // Makes sure that the owner really moved, as the comparisons below would also hold if both had
    // stood still.
    EXPECT_LT(ownerAt.x, -0.9f);
    EXPECT_NEAR(world.spike->GetTransform().Position().x, ownerAt.x, 1e-3f);
    EXPECT_NEAR(world.spike->GetTransform().Position().y, ownerAt.y + 0.6f, 1e-3f);
    EXPECT_EQ(world.spike->GetTransform().LocalPosition(), (Engine::Vector2{0.0f, 0.6f}));
    // The fade back in began at the reset, so with the 16 steps before it this is more than
    // enough.
    world.test.RunFor(FADE, STEP);
    EXPECT_EQ(world.SpikeAlpha(), 1.0f);
}

// The way back does not depend on the holder: the spike remembers its owner itself and finds it
// again from having no parent at all.
TEST(BreakableSpike, WithoutAHolderABrokenSpikeStandsAlone) {
    SpikeWorld<> world(false);
    world.spike->OnKilledRoutine(1.0f, false);
    EXPECT_EQ(world.spike->Parent(), nullptr);
    EXPECT_FALSE(world.spike->IsUnbroken());
    world.spike->Reset();
    EXPECT_EQ(world.spike->Parent(), &world.owner->GetTransform());
}

TEST(BreakableSpike, ASpikeWhoseOwnerIsGoneResetsWhereItIs) {
    SpikeWorld<> world;
    world.spike->OnKilledRoutine(1.0f, false);
    // Destroyed while the spike is away from it, so the owner's end does not take the spike along.
    // The step after it lets the destruction finish.
    world.test.world.Destroy(world.owner);
    world.Steps(1);
    world.spike->Reset();
    // It leaves the holder too, since it is whole again, but must not attach itself to an owner
    // that no longer exists.
    EXPECT_EQ(world.spike->Parent(), nullptr);
    EXPECT_TRUE(world.spike->IsUnbroken());
}

TEST(BreakableSpike, AResetBeforeTheFirstFrameKeepsItOnItsOwner) {
    Testing::TestWorld test{STEP};
    Engine::SceneObject* owner = test.Create("Grunt");
    Testing::Enemies::AddMover(*owner, {});
    auto* spike = Testing::Enemies::MakeSpike<BaseSawGruntSpike>(test.world, &owner->GetTransform());
    spike->GetTransform().SetLocalPosition({0.3f, 0.0f});
    // No frame has run, so no place has been remembered yet. The reset must then leave parent and
    // position as they are instead of moving the spike to an unset place.
    spike->Reset();
    EXPECT_EQ(spike->Parent(), &owner->GetTransform());
    EXPECT_EQ(spike->GetTransform().LocalPosition(), (Engine::Vector2{0.3f, 0.0f}));
}

// The spike draws two trails, and one switch has to reach both.
TEST(BreakableSpike, TrailsSwitchTogether) {
    SpikeWorld<> world;
    world.spike->SetTrailsEnabled(false);
    EXPECT_FALSE(world.spike->MainTrail()->Emitting());
    EXPECT_FALSE(world.spike->HighlightTrail()->Emitting());
    world.spike->SetTrailsEnabled(true);
    EXPECT_TRUE(world.spike->MainTrail()->Emitting());
    EXPECT_TRUE(world.spike->HighlightTrail()->Emitting());
}

// This kind ignores OnGotHit altogether: damage of 50 leaves its health at 1. OnHit breaks it
// without a bullet and still raises OnKilled, unlike an explosion, and the push is 1 * 20.
TEST(CharacterSpike, BulletsPassItButAHitOnTheCraftBreaksItAsAPlainBreak) {
    SpikeWorld<Quillfen::CharacterSpike> world;
    world.spike->SetHealth(1.0f);
    world.spike->OnGotHit(Bullet(world.test, 50.0f, 3.0f));
    EXPECT_TRUE(world.spike->IsUnbroken());
    EXPECT_EQ(world.spike->Health(), 1.0f);

    world.spike->OnHit();
    EXPECT_FALSE(world.spike->IsUnbroken());
    EXPECT_EQ(world.killed.size(), 1u);
    EXPECT_NEAR(world.SpikeBody().Velocity().y, 20.0f, 1e-3f) << "stopping power 1";
}
