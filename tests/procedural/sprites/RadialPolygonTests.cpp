#include "procedural/sprites/RadialPolygon.h"
#include "procedural/sprites/SignedDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::Vector2;
using Quillfen::Content::RadialPolygon;
using Quillfen::Content::SignedDistance;

// The windowed distance must agree with the exact polygon distance wherever a
// line or an edge is decided, and with its sign everywhere, on blades whose
// teeth are fine or coarse, on a star, off centre.
TEST(RadialPolygon, MatchesTheExactDistanceNearTheOutline) {
    constexpr float REACH = 0.1f;
    struct Case {
        std::string name;
        std::vector<Vector2> corners;
        Vector2 centre;
    };
    const Vector2 offset{0.3f, -0.2f};
    const Case cases[] = {
        {"fine saw", SignedDistance::SawCorners({}, 0.43f, 0.48f, 32), {}},
        {"coarse saw", SignedDistance::SawCorners(offset, 0.3f, 0.48f, 8), offset},
        {"star", SignedDistance::StarCorners(offset, 0.3f, 0.12f, 5), offset},
    };
    for (const Case& test : cases) {
        const RadialPolygon shape(test.centre, test.corners, 5, REACH);
        int nearEdge = 0, wrongSign = 0, wrongDistance = 0;
        for (int y = -60; y <= 60; ++y) {
            for (int x = -60; x <= 60; ++x) {
                const Vector2 p = test.centre + Vector2{x * 0.0101f, y * 0.0099f};
                const float exact = SignedDistance::Polygon(p, test.corners);
                const float fast = shape.Distance(p);
                wrongSign += (exact < 0.0f) != (fast < 0.0f);
                if (std::fabs(exact) < REACH) {
                    ++nearEdge;
                    wrongDistance += std::fabs(exact - fast) > 1e-5f;
                }
            }
        }
        EXPECT_GT(nearEdge, 500) << test.name;
        EXPECT_EQ(wrongSign, 0) << test.name;
        EXPECT_EQ(wrongDistance, 0) << test.name;
    }
}
