#include "RenderTestSupport.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"

namespace RenderTesting {
namespace {

// A bullet with a trail, moved by code `step` units along x each frame.
struct Trails : RenderFixture {
    SceneObject* bullet = t.Create("Bullet");
    TrailRenderer* trail = bullet->AddComponent<TrailRenderer>(64);

    Trails() {
        trail->SetTime(0.21f);
        trail->SetMinVertexDistance(0.1f);
        trail->SetStartWidth(0.4f);
        trail->SetEndWidth(0.0f);
    }
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            Transform& tr = bullet->GetTransform();
            tr.SetPosition(tr.Position() + Vector2{step, 0});
            Step();
        }
    }
};

TEST_F(Trails, PointsAgeOnScaledTimeAndAreGoneAfterTheTrailsTime) {
    Move(5, 1.0f);
    ASSERT_EQ(trail->PointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(trail->PointAge(i), 0.02f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(trail->PointPosition(i).x, 5.0f - static_cast<float>(i), 1e-5f);
    }
    // Standing still adds nothing; the points age until `time` has passed.
    Step(7); // ages 0.14 .. 0.22: the oldest has had its time
    EXPECT_EQ(trail->PointCount(), 4);
    Step(4);
    EXPECT_EQ(trail->PointCount(), 0);
    EXPECT_TRUE(frame.strips.empty());
}

TEST_F(Trails, InSlowMotionATrailLingers) {
    Time::SetTimeScale(0.25f);
    Move(1, 1.0f);
    Step(32); // 0.64 real seconds later, 0.16 scaled
    EXPECT_EQ(trail->PointCount(), 1);
    EXPECT_NEAR(trail->PointAge(0), 0.16f, 1e-4f);
    Step(11);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(Trails, FadesAndNarrowsAlongItsGradientWithAge) {
    trail->SetColorGradient(
        Gradient({{{1, 0.5f, 0, 1}, 0.0f}, {{0, 0.5f, 1, 1}, 1.0f}}, {{1, 0.0f}, {0, 1.0f}}));
    Move(6, 0.5f);
    ASSERT_EQ(frame.strips.size(), 1u);
    const StripItem& strip = frame.strips[0];
    ASSERT_EQ(strip.pointCount, 6u); // the head sits on the newest point
    for (uint32_t i = 0; i < strip.pointCount; ++i) {
        const StripPoint& p = frame.stripPoints[strip.firstPoint + i];
        const float t = 0.02f * static_cast<float>(i) / 0.21f;
        SCOPED_TRACE(i);
        ExpectNear(p.position, {3.0f - 0.5f * static_cast<float>(i), 0});
        ExpectNear(p.color, {1 - t, 0.5f, t, 1 - t});
        EXPECT_NEAR(p.halfWidth, 0.2f * (1 - t), 1e-5f);
    }
}

TEST_F(Trails, MinimumVertexDistanceSpacesThePoints) {
    Move(11, 0.04f); // a point every third frame (0.12 units apart)
    EXPECT_EQ(trail->PointCount(), 4);
    for (int i = 1; i < trail->PointCount(); ++i)
        EXPECT_GE(trail->PointPosition(i - 1).x - trail->PointPosition(i).x, 0.1f - 1e-5f);
    // Drawn, the ribbon still reaches the bullet between points.
    ASSERT_EQ(frame.strips.size(), 1u);
    ExpectNear(frame.stripPoints[frame.strips[0].firstPoint].position, bullet->GetTransform().Position());
}

TEST_F(Trails, NothingIsAddedWhileNotEmittingAndClearErasesEveryPoint) {
    Move(3, 1.0f);
    trail->SetEmitting(false);
    Move(3, 1.0f);
    EXPECT_EQ(trail->PointCount(), 3);
    EXPECT_NEAR(trail->PointPosition(0).x, 3.0f, 1e-5f);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    trail->SetEmitting(true);
    Step();
    EXPECT_EQ(trail->PointCount(), 1);
    EXPECT_TRUE(frame.strips.empty()) << "one point is no ribbon";
}

TEST_F(Trails, AStoppedTrailIsIdleOnceItsLastPointAgesOutAndWakesWhenItEmits) {
    Move(3, 1.0f);
    trail->SetEmitting(false);
    EXPECT_FALSE(trail->IsIdle()) << "its points still age";
    Move(12, 1.0f); // 0.24 s, past the trail's time
    EXPECT_EQ(trail->PointCount(), 0);
    EXPECT_TRUE(trail->IsIdle());
    trail->SetEmitting(true);
    EXPECT_FALSE(trail->IsIdle());
    Move(1, 1.0f);
    EXPECT_EQ(trail->PointCount(), 1);

    trail->SetEmitting(false);
    trail->Clear();
    EXPECT_TRUE(trail->IsIdle());
}

TEST_F(Trails, AnUndrawnWorldKeepsNoPointsAndDrawnAgainTheTrailStartsAfresh) {
    Move(3, 1.0f);
    t.world.SetDrawn(false);
    Move(2, 1.0f);
    EXPECT_EQ(trail->PointCount(), 0);
    t.world.SetDrawn(true);
    Move(2, 1.0f);
    ASSERT_EQ(trail->PointCount(), 2);
    EXPECT_NEAR(trail->PointPosition(1).x, 6.0f, 1e-5f) << "no point from before or while unseen";
    EXPECT_NEAR(trail->PointAge(1), 0.02f, 1e-5f);
}

TEST_F(Trails, AFullRingDropsTheOldestPoints) {
    TrailRenderer* shortTrail = t.Create("Short")->AddComponent<TrailRenderer>(4);
    shortTrail->SetTime(10.0f);
    shortTrail->SetMinVertexDistance(0.0f);
    for (int i = 0; i < 9; ++i) {
        shortTrail->GetTransform().SetPosition({static_cast<float>(i), 0});
        Step();
    }
    ASSERT_EQ(shortTrail->PointCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shortTrail->PointPosition(i).x, static_cast<float>(8 - i));
}

TEST_F(Trails, PointsAcrossTheRingsWrapAgeAndDrawNewestFirst) {
    TrailRenderer* ring = t.Create("Ring")->AddComponent<TrailRenderer>(5);
    ring->SetTime(10.0f);
    ring->SetMinVertexDistance(0.0f);
    ring->SetStartWidth(1.0f);
    ring->SetEndWidth(0.0f);
    for (int i = 0; i < 7; ++i) { // the newest two sit at the bottom of the ring, the rest at its top
        ring->GetTransform().SetPosition({static_cast<float>(i), 0});
        Step();
    }
    ring->SetEmitting(false);
    Step(3);
    ASSERT_EQ(ring->PointCount(), 5);
    const StripItem* strip = nullptr;
    for (const StripItem& s : frame.strips)
        if (s.pointCount == 5) strip = &s;
    ASSERT_NE(strip, nullptr);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float age = 0.02f * static_cast<float>(3 + i);
        EXPECT_NEAR(ring->PointAge(i), age, 1e-5f);
        const StripPoint& p = frame.stripPoints[strip->firstPoint + static_cast<uint32_t>(i)];
        EXPECT_EQ(p.position.x, static_cast<float>(6 - i));
        EXPECT_NEAR(p.halfWidth, 0.5f * (1.0f - age / 10.0f), 1e-5f);
    }
}

// A trail on a child of a turning, moving body, drawn between physics steps:
// its newest end is exactly where a sprite on the same object is drawn, in the
// gradient's first colour.
TEST_F(Trails, OnATurningBodyTheTrailStartsWhereASpriteOnItsObjectIsDrawn) {
    SceneObject* craft = t.Create("Craft");
    auto* body = craft->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
    body->SetVelocity({3, 1});
    body->SetAngularVelocity(120);
    SceneObject* tip = t.Create("Tip", &craft->GetTransform());
    tip->GetTransform().SetLocalPosition({0.7f, 0.2f});
    TrailRenderer* tipTrail = tip->AddComponent<TrailRenderer>(32);
    tipTrail->SetMinVertexDistance(10.0f); // one point, then only the head follows the tip
    tipTrail->SetColorGradient(Gradient({{{0.9f, 0.3f, 0.1f, 1}, 0.2f}, {{0.1f, 0.3f, 0.9f, 1}, 0.6f}},
                                        {{0.8f, 0.1f}, {0.3f, 0.9f}}));
    tip->AddComponent<SpriteRenderer>(Sprite{3, {1, 1}, {0.5f, 0.5f}});
    for (int i = 0; i < 6; ++i) {
        Step(1, 0.03f); // frames of 0.03 s over steps of 0.02 s: drawn between steps
        SCOPED_TRACE(i);
        ASSERT_EQ(frame.sprites.size(), 1u);
        const Vector2 drawn = frame.sprites[0].position;
        if (i == 0) continue; // the head sits on the only point
        ASSERT_EQ(frame.strips.size(), 1u);
        const Vector2 head = frame.stripPoints[frame.strips[0].firstPoint].position;
        EXPECT_EQ(head.x, drawn.x);
        EXPECT_EQ(head.y, drawn.y);
        EXPECT_EQ(frame.stripPoints[frame.strips[0].firstPoint].color, tipTrail->ColorGradient().Evaluate(0.0f));
        EXPECT_EQ(tipTrail->DrawingPose().position.x, tipTrail->RenderedPose().position.x);
        EXPECT_EQ(tipTrail->DrawingPose().position.y, tipTrail->RenderedPose().position.y);
    }
}

} // namespace
} // namespace RenderTesting
