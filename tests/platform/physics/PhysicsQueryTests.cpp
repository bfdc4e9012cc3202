/*
 * Checks overlap and ray queries by placing shapes at known spots and comparing the answers with
 * distances worked out by hand. Most scenes are queried without running a frame, so colliders must
 * be findable as soon as they are created and lost as soon as they are disabled. Overlap queries
 * write into a buffer owned by the caller and return how many entries they filled; the layer mask
 * and the trigger setting narrow what they may find.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>

namespace PhysicsTesting {
namespace {

using PhysicsQueries = PhysicsFixture;

// The telling cases lie near corners. The crate's corner is at (0.5, 0.5): a circle at (0.9, 0.9)
// is 0.57 away and misses with radius 0.5, while one at (0.8, 0.8) is 0.42 away and hits. For the
// diamond, (10.9, 0.9) lies within its bounds but 0.27 from its nearest edge, more than the radius
// of 0.2.
TEST_F(PhysicsQueries, OverlapCircleTestsTheShapesNotTheirBounds) {
    auto* box = Wall("crate", {0, 0}, {1, 1})->GetComponent<BoxCollider>();
    auto* turned = Wall("turned", {10, 0}, {2, 2});
    turned->GetTransform().SetAngle(45); // a diamond reaching 1.414 along the axes
    // No frame runs in this test, so the new angle is handed to the physics side explicitly.
    Physics().SyncTransforms();
    auto* diamond = turned->GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        Vector2 center;
        float radius;
        Collider* expected;
    };
    const Case cases[] = {
        {"inside", {0, 0}, 0.1f, box},
        {"touching a side", {0.9f, 0}, 0.5f, box},
        {"near a corner, bounds overlap", {0.9f, 0.9f}, 0.5f, nullptr},
        {"over a corner", {0.8f, 0.8f}, 0.5f, box},
        {"clear of it", {2, 0}, 0.5f, nullptr},
        {"diamond tip along x", {11.3f, 0}, 0.2f, diamond},
        {"diamond bounds corner", {10.9f, 0.9f}, 0.2f, nullptr},
        {"zero radius inside", {0.2f, 0.2f}, 0.0f, box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for two, so that wrongly finding both shapes would show up in the count.
        Collider* found[2] = {};
        const int count = Physics().OverlapCircle(c.center, c.radius, LayerMask::Everything(), found, 2);
        ASSERT_EQ(count, c.expected ? 1 : 0);
        if (c.expected) {
            EXPECT_EQ(found[0], c.expected);
        }
    }
}

// The five balls have centres from x = 0 to 1.2, all within the query circle, so the count is the
// smaller of capacity and 5. Capacities of 0 and 8 cover an unusable buffer and one with room to
// spare.
TEST_F(PhysicsQueries, OverlapCircleFillsTheCallersBufferUpToItsCapacity) {
    std::vector<Collider*> all;
    for (int i = 0; i < 5; ++i)
        all.push_back(
            Ball("ball", {static_cast<float>(i) * 0.3f, 0}, 0.2f, 0, false)->GetComponent<CircleCollider>());
    for (int capacity : {0, 1, 3, 5, 8}) {
        SCOPED_TRACE(capacity);
        // The address of a local can't be that of a collider, so it marks untouched slots. It is
        // only compared, never dereferenced.
        Collider* sentinel = reinterpret_cast<Collider*>(&capacity);
        // Larger than the biggest capacity tried, so writes past the limit land in marked slots of
        // this array and are noticed.
        Collider* found[10];
        std::fill(std::begin(found), std::end(found), sentinel);
        const int count = Physics().OverlapCircle({0.6f, 0}, 2.0f, LayerMask::Everything(), found, capacity);
        EXPECT_EQ(count, std::min(capacity, 5));
        for (int i = 0; i < count; ++i) {
            EXPECT_NE(std::find(all.begin(), all.end(), found[i]), all.end());
            EXPECT_EQ(std::count(found, found + count, found[i]), 1) << "each collider once";
        }
        for (int i = count; i < 10; ++i) EXPECT_EQ(found[i], sentinel) << "written past the count";
    }
    // A null buffer yields zero whatever capacity is claimed for it.
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 2.0f, LayerMask::Everything(), nullptr, 4), 0);
}

TEST_F(PhysicsQueries, QueriesOnlyFindLayersInTheMask) {
    // The balls sit at y = 0.1, 0.2 and 0.3 with radius 0.5, so all of them cover both probe
    // points and only the mask decides which are found.
    for (int layer : {1, 2, 3}) Ball("ball", {0, static_cast<float>(layer) * 0.1f}, 0.5f, layer, false);
    struct Case {
        const char* name;
        LayerMask mask;
        std::vector<int> layers;
    };
    const Case cases[] = {
        {"everything", LayerMask::Everything(), {1, 2, 3}},
        {"nothing", LayerMask::Nothing(), {}},
        {"one layer", LayerMask::Of(2), {2}},
        {"two layers", LayerMask::Of(1).With(3), {1, 3}},
        {"all but one", ~LayerMask::Of(1), {2, 3}},
        {"a layer nobody is on", LayerMask::Of(9), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* found[8] = {};
        const int count = Physics().OverlapCircle({0, 0}, 0.1f, c.mask, found, 8);
        std::vector<int> layers;
        for (int i = 0; i < count; ++i) layers.push_back(found[i]->Object().Layer());
        // The order in which a query returns colliders is not part of what is tested, so the
        // layers are sorted before comparing.
        std::sort(layers.begin(), layers.end());
        EXPECT_EQ(layers, c.layers);
        Collider* atPoint = Physics().OverlapPoint({0, 0.2f}, c.mask);
        EXPECT_EQ(atPoint != nullptr, !c.layers.empty());
        if (atPoint) {
            EXPECT_TRUE(c.mask.Contains(atPoint->Object().Layer()));
        }
    }
}

TEST_F(PhysicsQueries, TriggersAreFoundUnlessQueriesAreToldToSkipThem) {
    auto* zone = Ball("zone", {0, 0}, 1.0f, 0, false, true)->GetComponent<CircleCollider>();
    Collider* found[2] = {};
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f, LayerMask::Everything(), found, 2), 1);
    EXPECT_EQ(Physics().OverlapPoint({0.5f, 0}), zone);
    ASSERT_TRUE(Physics().Raycast({-3, 0}, {1, 0}, 5).has_value());
    // The setting belongs to this world, and each test gets a world of its own, so it needs no
    // restoring.
    Physics().SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f, LayerMask::Everything(), found, 2), 0);
    EXPECT_EQ(Physics().OverlapPoint({0.5f, 0}), nullptr);
    EXPECT_FALSE(Physics().Raycast({-3, 0}, {1, 0}, 5).has_value());
}

// The walls are 1 thick, so their near faces lie half a unit before their centres: 2.5 for the
// wall at 3 and 5.5 for the one at 6. They are 4 high and end at y = 2, which is why the ray at
// 2.5 passes above.
TEST_F(PhysicsQueries, RaycastFindsTheFirstColliderOnTheMaskedLayers) {
    auto* nearWall = Wall("near", {3, 0}, {1, 4}, 1)->GetComponent<BoxCollider>();
    auto* farWall = Wall("far", {6, 0}, {1, 4}, 2)->GetComponent<BoxCollider>();
    auto* behind = Wall("behind", {-3, 0}, {1, 4}, 1)->GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        Vector2 origin;
        Vector2 direction;
        float distance;
        LayerMask mask;
        Collider* expected;
        float expectedDistance;
    };
    const Case cases[] = {
        {"first along the ray", {0, 0}, {1, 0}, 10, LayerMask::Everything(), nearWall, 2.5f},
        {"direction needs no unit length", {0, 0}, {4, 0}, 10, LayerMask::Everything(), nearWall, 2.5f},
        {"masked past the near one", {0, 0}, {1, 0}, 10, LayerMask::Of(2), farWall, 5.5f},
        {"too short", {0, 0}, {1, 0}, 2, LayerMask::Everything(), nullptr, 0},
        {"the other way", {0, 0}, {-1, 0}, 10, LayerMask::Everything(), behind, 2.5f},
        {"mask of nothing", {0, 0}, {1, 0}, 10, LayerMask::Nothing(), nullptr, 0},
        {"passing above", {0, 2.5f}, {1, 0}, 10, LayerMask::Everything(), nullptr, 0},
        {"no direction", {0, 0}, {0, 0}, 10, LayerMask::Everything(), nullptr, 0},
        {"unlimited length", {0, 0}, {1, 0}, INFINITY, LayerMask::Of(2), farWall, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RaycastHit> hit = Physics().Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        // Also keeps the case without a direction away from the normalising below.
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
        const Vector2 unit = c.direction.Normalized();
        EXPECT_NEAR(hit->point.x, c.origin.x + unit.x * c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -unit.x, 1e-4f) << "the normal faces the ray";
        // With an endless ray there is no meaningful share of the length to compare. For a length
        // of 10 and a hit at 2.5 the fraction is 0.25.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit->fraction, c.expectedDistance / c.distance, 1e-4f);
        }
    }
    nearWall->SetEnabled(false);
    const std::optional<RaycastHit> past = Physics().Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->collider, farWall);
}

TEST_F(PhysicsQueries, QueriesSeeMovingBodiesWhereTheLastStepLeftThem) {
    SceneObject* ball = Ball("ball", {0, 0});
    auto* collider = ball->GetComponent<CircleCollider>();
    ball->GetComponent<PhysicsBody>()->SetVelocity({10, 0});
    // Ten frames of about 0.02 s at speed 10 move the ball 2 units. Its edge is then at x = 2.5,
    // between the two points tested on the collider itself.
    Step(10);
    EXPECT_EQ(Physics().OverlapPoint({2, 0}), collider);
    EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(collider->OverlapPoint({2.4f, 0}));
    EXPECT_FALSE(collider->OverlapPoint({2.6f, 0}));
}

} // namespace
} // namespace PhysicsTesting
