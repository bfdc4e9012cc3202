/*
 * Drives pooled threat arrows through a simulated world and checks which grunt an arrow follows,
 * how it turns, fades and stretches, and where it goes once its craft is reset or destroyed. An
 * Arena builds the pool first and the craft second, because the craft's CharacterIndicator
 * collects its arrows from that pool as it is added. Tests then place colliders, step the world by
 * frames or seconds, and read the arrows through the Arena's helpers. Single frames matter where
 * letting go and taking a new grunt must happen in order, while the longer runs outlast the 0.5
 * second fade.
 */
#include "core/ObjectPool.h"
#include "effects/SpriteFade.h"
#include "platform/math/MathOps.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BaseGruntIndicator.h"
#include "player/CharacterIndicator.h"
#include "player/IIndicatorTarget.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Quillfen::BaseGruntIndicator;
using Quillfen::CharacterIndicator;

// The craft's search mask holds this layer alone, so a collider on another layer must not attract
// an arrow.
constexpr int ENEMY_LAYER = 9;
constexpr int WALL_LAYER = 12;
constexpr float ROTATION_OFFSET = -90.0f; // the arrow is drawn pointing up

// Stands in for a grunt's body: alive until killed, then dying.
struct FakeGruntBody : Engine::Component, Quillfen::IIndicatorTarget {
    Engine::Color color;
    bool alive = true;
    // The kill test sets this and leaves alive true, so a dying body still answers yes to IsAlive.
    bool dying = false;
    explicit FakeGruntBody(Engine::Color bodyColor) : color(bodyColor) {}
    bool IsAlive() const override { return alive; }
    bool IsDying() const override { return dying; }
    Engine::Color BodyColor() const override { return color; }
};

// The root turns and its Arrow child sits 6 units up, so rotating the root swings the picture
// around the craft. The arrow and its fade are made first because the indicator's settings hold
// pointers to them. Arrow must stay the root's first child, since the stretching test reads its
// scale through GetChild(0).
Engine::ObjectTemplate IndicatorTemplate() {
    return {"Indicator", [](Engine::SceneObject& root) {
                Engine::SceneObject* arrow = root.World().CreateObject("Arrow", &root.GetTransform());
                arrow->GetTransform().SetLocalPosition({0.0f, 6.0f});
                arrow->AddComponent<Engine::SpriteRenderer>();
                auto* fade = arrow->AddComponent<General::Animation::SpriteFade>();
                root.AddComponent<BaseGruntIndicator>(
                    Quillfen::BaseGruntIndicatorSettings{{fade, ROTATION_OFFSET}, &arrow->GetTransform()});
            }};
}

// The objects live in test's world; the other fields are plain pointers to them and dangle once
// their object is destroyed.
struct Arena {
    Testing::TestWorld test;
    Engine::Transform* holder = nullptr;
    Engine::SceneObject* craft = nullptr;
    CharacterIndicator* threats = nullptr;

    explicit Arena(int indicators) {
        Engine::SceneObject* pools = test.Create("Pools");
        pools->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{ObjectPooling::PoolInfo(
                IndicatorTemplate(), ObjectPooling::PoolType::BaseIndicator, indicators, "Indicators")});
        holder = pools->GetTransform().GetChild(0);
        MakeCraft();
    }
    // Can be called again to put a second craft over the same pool. It overwrites craft and
    // threats, so anything needed from the former craft must be copied first.
    void MakeCraft() {
        craft = test.Create("Craft");
        threats = craft->AddComponent<CharacterIndicator>(Engine::LayerMask::Of(ENEMY_LAYER));
    }
    FakeGruntBody* Grunt(Engine::Vector2 position, Engine::Color color = {0.25f, 1.0f, 0.45f, 1.0f}) {
        Engine::SceneObject* grunt = Collider("Grunt", position, ENEMY_LAYER);
        return grunt->AddComponent<FakeGruntBody>(color);
    }
    // The radius of 1 counts in range checks: a centre 152 units away has its near edge at 151,
    // still outside a search circle of 150.
    Engine::SceneObject* Collider(const char* name, Engine::Vector2 position, int layer) {
        Engine::SceneObject* object = test.Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::CircleCollider>(1.0f);
        return object;
    }
    // The index must be below the arrow count, and the cast gives null for an arrow of another
    // type.
    BaseGruntIndicator* Indicator(int index) const {
        return dynamic_cast<BaseGruntIndicator*>(threats->Indicators()[static_cast<size_t>(index)]);
    }
    // The fade sits on the Arrow child, not on the indicator's own object, hence the search
    // through children.
    static General::Animation::SpriteFade* Sprite(const BaseGruntIndicator* indicator) {
        return indicator->Object().GetComponentInChildren<General::Animation::SpriteFade>(true);
    }
    static float Alpha(const BaseGruntIndicator* indicator) { return Sprite(indicator)->GetColor().a; }
    // Counts arrows that have a target, not distinct grunts: two arrows on one grunt count as two.
    int Following() const {
        int count = 0;
        for (int i = 0; i < static_cast<int>(threats->Indicators().size()); ++i)
            if (Indicator(i)->Target()) ++count;
        return count;
    }
};

// The angle in degrees from the x axis, shifted for the upright drawing: a grunt straight to the
// right is at 0, so the arrow turns to -90. The sum is not wrapped and can fall below -180.
float PointingAngle(Engine::Vector2 from, Engine::Vector2 to) {
    return Engine::SignedAngle({1.0f, 0.0f}, to - from) + ROTATION_OFFSET;
}

// Compares the shortest turn between the angles, so -270 and 90 count as equal where a plain
// subtraction would report 360.
void ExpectAngle(float actual, float expected) {
    EXPECT_NEAR(Engine::DeltaAngle(actual, expected), 0.0f, 1e-3f) << actual << " vs " << expected;
}

TEST(ThreatIndicators, TakeTheWholePoolAndSitHiddenOnTheCraft) {
    Arena arena(4);
    ASSERT_EQ(arena.threats->Indicators().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const BaseGruntIndicator* indicator = arena.Indicator(i);
        EXPECT_EQ(indicator->GetTransform().Parent(), &arena.craft->GetTransform());
        EXPECT_EQ(indicator->Pivot(), &arena.craft->GetTransform());
        EXPECT_EQ(indicator->InitialPivot(), arena.holder);
        // The square of the 150 unit search radius.
        EXPECT_FLOAT_EQ(indicator->MaxDistanceSquared(), 22500.0f);
        EXPECT_FLOAT_EQ(Arena::Sprite(indicator)->AnimationDuration(), 0.5f);
        EXPECT_EQ(Arena::Alpha(indicator), 0.0f);
    }
}

TEST(ThreatIndicators, StayHiddenWithNoGruntInRange) {
    Arena arena(3);
    arena.Grunt({152.0f, 0.0f}); // its edge is beyond the 150 units
    // Well inside the radius, so only its layer keeps it from being found.
    arena.Collider("Wall", {10.0f, 0.0f}, WALL_LAYER);
    // Twice the fade's length, so an arrow that had wrongly found something would be visible by
    // now.
    arena.test.RunFor(1.0f);
    EXPECT_EQ(arena.Following(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Arena::Alpha(arena.Indicator(i)), 0.0f);
}

TEST(ThreatIndicators, FreeArrowsTakeTheFirstResultsAndTurnTowardThem) {
    Arena arena(5);
    arena.craft->GetTransform().SetPosition({20.0f, -10.0f});
    std::vector<FakeGruntBody*> grunts;
    // Eight grunts for five arrows, each 100 units away and 45 degrees from the next, so all are
    // in range and a wrong pairing shows up as a wrong angle.
    for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i) + 10.0f;
        grunts.push_back(arena.Grunt(Engine::Vector2{20.0f, -10.0f} + Engine::Rotate({100.0f, 0.0f}, angle)));
    }
    arena.test.RunFrames(1);
    // The same query the arrows depend on, with room for five, supplies the expected order. Arrow
    // i must hold result i, so the test assumes nothing about how the physics sorts its hits.
    std::array<Engine::Collider*, 5> expected{};
    ASSERT_EQ(arena.test.world.Physics().OverlapCircle(
                  {20.0f, -10.0f}, 150.0f, Engine::LayerMask::Of(ENEMY_LAYER), expected.data(), 5),
              5);
    for (int i = 0; i < 5; ++i) {
        const BaseGruntIndicator* indicator = arena.Indicator(i);
        ASSERT_EQ(indicator->Target(), &expected[static_cast<size_t>(i)]->GetTransform()) << i;
        ExpectAngle(indicator->GetTransform().Angle(),
                    PointingAngle(arena.craft->GetTransform().Position(), indicator->Target()->Position()));
    }

    // Turning follows the grunt, and a followed grunt is kept beyond the search radius.
    Engine::Transform* followed = arena.Indicator(2)->Target();
    // About 490 units from the craft, more than three times the search radius.
    followed->SetPosition({400.0f, 300.0f});
    arena.test.RunFrames(1);
    EXPECT_EQ(arena.Indicator(2)->Target(), followed);
    ExpectAngle(arena.Indicator(2)->GetTransform().Angle(), PointingAngle({20.0f, -10.0f}, {400.0f, 300.0f}));
}

TEST(ThreatIndicators, FadeInInTheGruntsBodyColour) {
    Arena arena(2);
    arena.Grunt({0.0f, 40.0f}, {1.0f, 0.25f, 0.30f, 1.0f});
    arena.test.RunFrames(1);
    const BaseGruntIndicator* indicator = arena.Indicator(0);
    // The fade starts from the body's red, green and blue with alpha at zero, so no other tint
    // shows on the way in.
    EXPECT_EQ(indicator->TempColor(), (Engine::Color{1.0f, 0.25f, 0.30f, 0.0f}));
    // Some 0.2 of the 0.5 seconds have passed; the wide bounds below accept a curve that is not
    // linear.
    arena.test.RunFor(0.2f);
    const float partway = Arena::Alpha(indicator);
    EXPECT_GT(partway, 0.2f);
    EXPECT_LT(partway, 0.8f);
    // More than 0.6 seconds in total, past the end of the fade, so the colour can be compared
    // exactly.
    arena.test.RunFor(0.4f);
    EXPECT_EQ(Arena::Sprite(indicator)->GetColor(), (Engine::Color{1.0f, 0.25f, 0.30f, 1.0f}));
    EXPECT_EQ(arena.Following(), 2) << "a free arrow may follow a grunt another arrow follows";
}

TEST(ThreatIndicators, AKilledGruntIsLetGoInTheNextUpdateAndItsArrowIsFreeTheFrameAfter) {
    Arena arena(1);
    FakeGruntBody* first = arena.Grunt({0.0f, 30.0f});
    arena.test.RunFor(1.0f);
    BaseGruntIndicator* indicator = arena.Indicator(0);
    ASSERT_EQ(indicator->Target(), &first->GetTransform());

    // The killing blow: the body starts dying and its collider goes off.
    first->dying = true;
    first->GetComponent<Engine::CircleCollider>()->SetEnabled(false);
    FakeGruntBody* second = arena.Grunt({-30.0f, 0.0f}, {0.25f, 0.55f, 1.0f, 1.0f});
    // This update only lets go. The second grunt is already in range, yet the arrow must stay
    // without a target until the next frame.
    arena.test.RunFrames(1);
    EXPECT_EQ(indicator->Target(), nullptr);
    EXPECT_FALSE(Arena::Sprite(indicator)->IsShowing()) << "fading out";
    // One frame takes only a little off a half second fade that began at full alpha.
    EXPECT_GT(Arena::Alpha(indicator), 0.5f);

    arena.test.RunFrames(1);
    EXPECT_EQ(indicator->Target(), &second->GetTransform());
    EXPECT_EQ(indicator->TempColor(), (Engine::Color{0.25f, 0.55f, 1.0f, 0.0f}));
}

TEST(ThreatIndicators, AGruntThatIsGoneIsLetGo) {
    Arena arena(1);
    FakeGruntBody* grunt = arena.Grunt({0.0f, 30.0f});
    arena.test.RunFor(1.0f);
    BaseGruntIndicator* indicator = arena.Indicator(0);
    // Here collider and body both vanish, so there is nothing left to answer IsDying; grunt must
    // not be used after this.
    arena.test.world.Destroy(&grunt->Object());
    arena.test.RunFrames(2);
    EXPECT_FALSE(indicator->IsFollowing());
    arena.test.RunFor(0.6f);
    EXPECT_EQ(Arena::Alpha(indicator), 0.0f);

    // and the arrow shows again for the next grunt
    arena.Grunt({30.0f, 0.0f});
    arena.test.RunFor(0.6f);
    EXPECT_TRUE(indicator->IsFollowing());
    EXPECT_EQ(Arena::Alpha(indicator), 1.0f);
}

TEST(ThreatIndicators, AnythingElseOnTheSearchedLayersNeverShows) {
    Arena arena(2);
    // On the enemy layer but without a FakeGruntBody, so the search finds it while no
    // IIndicatorTarget supplies a state or colour.
    Engine::SceneObject* debris = arena.Collider("Debris", {0.0f, 20.0f}, ENEMY_LAYER);
    // Checked after every frame, since a brief flash would be gone by the end of the run.
    for (int frame = 0; frame < 40; ++frame) {
        // found for a while, then gone from the search
        if (frame == 20) debris->GetComponent<Engine::CircleCollider>()->SetEnabled(false);
        arena.test.RunFrames(1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(arena.Indicator(i)->TempColor(), (Engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
            EXPECT_FALSE(arena.Indicator(i)->IsFollowing()) << "let go in the same update";
            EXPECT_EQ(Arena::Alpha(arena.Indicator(i)), 0.0f) << frame;
        }
    }
}

TEST(ThreatIndicators, AfterResetTheyFadeOutAndGoBackUnderTheirPoolHolder) {
    Arena arena(2);
    FakeGruntBody* grunt = arena.Grunt({0.0f, 30.0f});
    arena.test.RunFor(1.0f);
    arena.threats->Reset();
    EXPECT_FALSE(arena.threats->IsAlive());
    // Taken after Reset and before the grunt moves, so any later turning shows as a changed angle.
    const float angle = arena.Indicator(0)->GetTransform().Angle();

    grunt->GetTransform().SetPosition({-50.0f, -50.0f});
    arena.test.RunFor(0.6f);
    for (int i = 0; i < 2; ++i) {
        const BaseGruntIndicator* indicator = arena.Indicator(i);
        EXPECT_EQ(indicator->Target(), nullptr);
        EXPECT_EQ(Arena::Alpha(indicator), 0.0f);
        EXPECT_EQ(indicator->GetTransform().Parent(), arena.holder);
        EXPECT_EQ(indicator->GetTransform().LocalPosition(), (Engine::Vector2{0.0f, 0.0f}));
    }
    EXPECT_EQ(arena.Indicator(0)->GetTransform().Angle(), angle) << "no longer turned";
}

TEST(ThreatIndicators, ARemovedCraftLeavesItsArrowsToThePoolForTheNextCraft) {
    Arena arena(3);
    arena.Grunt({0.0f, 30.0f});
    arena.test.RunFor(1.0f);
    // Copied because threats goes away with the craft, while the arrows themselves must survive
    // it.
    std::vector<General::Base::BaseIndicator*> arrows = arena.threats->Indicators();
    arena.test.world.Destroy(arena.craft);
    // The arrows were children of the craft, so finding all three under the holder shows they were
    // moved out and not destroyed with it.
    arena.test.RunFrames(1);
    EXPECT_EQ(arena.holder->ChildCount(), 3);

    arena.MakeCraft();
    EXPECT_EQ(arena.threats->Indicators(), arrows);
    arena.test.RunFor(0.6f);
    EXPECT_EQ(arena.Following(), 3);
    EXPECT_EQ(Arena::Alpha(arena.Indicator(0)), 1.0f);
}

TEST(ThreatIndicators, WithoutAPoolThereAreNoArrowsAndNothingBreaks) {
    Testing::TestWorld test;
    CharacterIndicator* threats =
        test.Create("Craft")->AddComponent<CharacterIndicator>(Engine::LayerMask::Of(ENEMY_LAYER));
    test.RunFrames(3);
    threats->Reset();
    EXPECT_TRUE(threats->Indicators().empty());
    // Three frames and a Reset have run, yet the error is logged once, not repeated per update.
    EXPECT_EQ(test.log.Count(Engine::LogLevel::Error, "Pool not instantiated"), 1);
}

TEST(ThreatIndicators, TheArrowStretchesWithTheDistanceToItsGrunt) {
    struct Case {
        float distance;
        Engine::Vector2 scale;
    };
    // The values follow the squared distance over the squared radius, capped at 1. At 75 units
    // that is 5625 / 22500 = 0.25, giving x = 1 - 0.25 * 0.25 = 0.9375 and y = 1 + 1.5 * 0.25 =
    // 1.375. At 300 the ratio of 4 is capped, so the scale equals that at 150.
    const Case cases[] = {
        {0.0f, {1.0f, 1.0f}},
        {75.0f, {0.9375f, 1.375f}},
        {150.0f, {0.75f, 2.5f}},
        {300.0f, {0.75f, 2.5f}},
    };
    for (const Case& c : cases) {
        Arena arena(1);
        FakeGruntBody* grunt = arena.Grunt({0.0f, 10.0f});
        // The arrow must take the grunt while it is near; it is then moved and scaled by a direct
        // call, with no frame in between.
        arena.test.RunFrames(1);
        BaseGruntIndicator* indicator = arena.Indicator(0);
        grunt->GetTransform().SetPosition({c.distance, 0.0f});
        indicator->ScaleWithDistance();
        const Engine::Vector2 scale = indicator->GetTransform().GetChild(0)->LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-4f) << c.distance;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-4f) << c.distance;

        // With no radius there is nothing to divide by, so the last scale must stay. At 10 units a
        // radius of 150 would give y of about 1.007, which the tolerance tells apart even from the
        // first case's 1.
        indicator->SetMaxDistanceSquared(0.0f);
        grunt->GetTransform().SetPosition({0.0f, 10.0f});
        indicator->ScaleWithDistance();
        EXPECT_NEAR(indicator->GetTransform().GetChild(0)->LocalScale().y, c.scale.y, 1e-4f)
            << "nothing without a radius";
    }
}

} // namespace
