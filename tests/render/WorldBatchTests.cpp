// The vertex stream the GL renderer uploads, checked without a GPU.

#include "platform/backend/gl/WorldBatch.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

float Distance(const WorldVertex& a, const WorldVertex& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(WorldBatch, StripQuadsShareEdgesAndKeepTheirWidthRoundABend) {
    RenderFrame frame;
    SpriteAtlas atlas;
    // A right-angle bend at (2, 0).
    frame.stripPoints.push_back({{0, 0}, 0.5f, {1, 0, 0, 1}});
    frame.stripPoints.push_back({{2, 0}, 0.5f, {0, 1, 0, 1}});
    frame.stripPoints.push_back({{2, 2}, 0.25f, {0, 0, 1, 1}});
    frame.strips.push_back({0, 3, BlendMode::Alpha, 0});
    WorldBatch batch;
    batch.Build(frame, atlas);
    ASSERT_EQ(batch.WorldQuads(), 2u);
    const WorldVertex* v = batch.Vertices();
    // The first quad's far edge is the second quad's near edge: no gap, no overlap.
    EXPECT_EQ(v[2].x, v[4].x);
    EXPECT_EQ(v[2].y, v[4].y);
    EXPECT_EQ(v[3].x, v[5].x);
    EXPECT_EQ(v[3].y, v[5].y);
    // Across the bend the edge is the miter: sqrt(2) times the width.
    EXPECT_NEAR(Distance(v[2], v[3]), 2.0f * 0.5f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(Distance(v[0], v[1]), 1.0f, 1e-5f);
    EXPECT_NEAR(Distance(v[6], v[7]), 0.5f, 1e-5f);
    EXPECT_EQ(v[6].color, (Color{0, 0, 1, 1}));
}

TEST(WorldBatch, StripRangesAreClippedToThePointListAndDegenerateOnesAddNothing) {
    RenderFrame frame;
    SpriteAtlas atlas;
    for (int i = 0; i < 4; ++i) frame.stripPoints.push_back({{static_cast<float>(i), 0}, 0.1f, {}});
    frame.strips.push_back({0, 1, BlendMode::Alpha, 0});  // one point
    frame.strips.push_back({9, 3, BlendMode::Alpha, 0});  // starts past the list
    frame.strips.push_back({2, 50, BlendMode::Alpha, 0}); // runs past it: clipped to two points
    frame.stripPoints.push_back({{4, 0}, 0.1f, {}});
    frame.stripPoints.push_back({{4, 0}, 0.1f, {}}); // repeated point: a zero-length segment
    frame.strips.push_back({4, 2, BlendMode::Alpha, 0});
    WorldBatch batch;
    batch.Build(frame, atlas);
    EXPECT_EQ(batch.WorldQuads(), 3u + 1u);
    for (uint32_t i = 0; i < batch.VertexCount(); ++i) {
        EXPECT_TRUE(std::isfinite(batch.Vertices()[i].x));
        EXPECT_TRUE(std::isfinite(batch.Vertices()[i].y));
    }
}

TEST(WorldBatch, SteadyFramesReuseTheStorage) {
    RenderFrame frame;
    SpriteAtlas atlas;
    WorldBatch batch;
    for (int i = 0; i < 6000; ++i) frame.sprites.push_back(SpriteItem{});
    batch.Build(frame, atlas);
    const WorldVertex* first = batch.Vertices();
    const uint32_t capacity = batch.Capacity();
    EXPECT_GE(capacity, 24000u);
    batch.Build(frame, atlas);
    EXPECT_EQ(batch.Vertices(), first);
    EXPECT_EQ(batch.Capacity(), capacity);
}

} // namespace
