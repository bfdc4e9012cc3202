#include "UiTestSupport.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::UiVertex;
using Engine::Vector2;

// Smallest x and y over a range of vertices, which with y down is the top-left corner of its
// bounds. An empty range gives back the huge start value.
Vector2 Min(const std::vector<UiVertex>& v, size_t first, size_t count) {
    Vector2 m{1e9f, 1e9f};
    for (size_t i = first; i < first + count; ++i)
        m = {std::min(m.x, v[i].position.x), std::min(m.y, v[i].position.y)};
    return m;
}
// The opposite corner, bottom-right. Starting from a large negative value lets shapes off the left
// or top of the target count as well.
Vector2 Max(const std::vector<UiVertex>& v, size_t first, size_t count) {
    Vector2 m{-1e9f, -1e9f};
    for (size_t i = first; i < first + count; ++i)
        m = {std::max(m.x, v[i].position.x), std::max(m.y, v[i].position.y)};
    return m;
}

TEST(UiEmit, AnImageBecomesTwoTrianglesInTargetPixelsWithYDown) {
    Testing::UiWorld ui(1280, 720); // scale 2/3
    Engine::RectLayout* layout = ui.Element("img", {0, 1}, {300, 150});
    layout->SetPivot({0, 1});
    layout->SetAnchoredPosition({30, -60}); // 30 right of, 60 below the top-left corner
    layout->Object().AddComponent<Engine::UiImage>()->SetColor({1, 0, 0, 1});
    const auto& v = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(v.size(), 6u);
    // At scale 2/3 the offsets 30 and 60 become 20 and 40, and the size 300x150 becomes 200x100,
    // so the far corner is at 220, 140.
    EXPECT_NEAR(Min(v, 0, 6).x, 20.0f, 1e-3f);
    EXPECT_NEAR(Min(v, 0, 6).y, 40.0f, 1e-3f);
    EXPECT_NEAR(Max(v, 0, 6).x, 220.0f, 1e-3f);
    EXPECT_NEAR(Max(v, 0, 6).y, 140.0f, 1e-3f);
    for (const UiVertex& vertex : v) {
        EXPECT_EQ(vertex.shade, Engine::UiShade::Textured);
        EXPECT_EQ(vertex.color, (Engine::Color{1, 0, 0, 1}));
    }
    // Untextured: every vertex samples the atlas's white texel.
    const Engine::AtlasRegion& white = Engine::SpriteAtlas::Instance().Region(Engine::SpriteAtlas::WHITE);
    EXPECT_FLOAT_EQ(v[0].uv.x, white.u0);
    EXPECT_FLOAT_EQ(v[0].uv.y, white.v0);
}

// The tree is outer with children inner and sibling, and leaf below inner. Images are on outer,
// leaf and sibling, which makes three quads in that order.
TEST(UiEmit, GroupAlphaMultipliesDownTheTree) {
    Testing::UiWorld ui;
    Engine::RectLayout* outer = ui.Element("outer", {0.5f, 0.5f}, {400, 400});
    // A group's alpha also covers an image on its own object, which is why the outer image comes
    // out at 0.4 and not 0.8.
    outer->Object().AddComponent<Engine::UiGroup>()->SetAlpha(0.5f);
    outer->Object().AddComponent<Engine::UiImage>()->SetColor({1, 1, 1, 0.8f});
    Engine::RectLayout* inner = ui.Element("inner", {0.5f, 0.5f}, {100, 100}, &outer->GetTransform());
    inner->Object().AddComponent<Engine::UiGroup>()->SetAlpha(0.5f);
    Engine::RectLayout* leaf = ui.Element("leaf", {0.5f, 0.5f}, {50, 50}, &inner->GetTransform());
    leaf->Object().AddComponent<Engine::UiImage>();
    // A sibling of `inner` sees only the outer group.
    ui.Element("sibling", {0, 0}, {50, 50}, &outer->GetTransform())->Object().AddComponent<Engine::UiImage>();

    const auto& v = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);  // outer image: 0.8 * 0.5
    EXPECT_FLOAT_EQ(v[6].color.a, 0.25f); // leaf: 0.5 * 0.5, drawn in tree order
    EXPECT_FLOAT_EQ(v[12].color.a, 0.5f); // sibling

    // Only the leaf hangs below inner, so one quad of the three goes.
    inner->Object().GetComponent<Engine::UiGroup>()->SetAlpha(0.0f);
    EXPECT_EQ(ui.Draw().uiOverlay.vertices.size(), 12u) << "a fully transparent branch emits nothing";
    // With inner inactive the leaf stays out whatever its alpha. The two quads left are the outer
    // image, back at its own 0.8, and the sibling.
    inner->Object().SetActive(false);
    outer->Object().GetComponent<Engine::UiGroup>()->SetEnabled(false);
    const auto& after = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(after.size(), 12u);
    EXPECT_FLOAT_EQ(after[0].color.a, 0.8f) << "a disabled group no longer fades";
}

TEST(UiEmit, CanvasesDrawInSortOrderIntoTheirTargets) {
    Testing::UiWorld ui(1920, 1080);
    ui.Element("base", {0.5f, 0.5f}, {10, 10})
        ->Object()
        .AddComponent<Engine::UiImage>()
        ->SetColor({1, 0, 0, 1});

    const auto makeCanvas = [&](const char* name, int order, Engine::CanvasTarget target,
                                Engine::Color color) {
        Engine::SceneObject* root = ui.Create(name);
        auto* canvas = root->AddComponent<Engine::Canvas>();
        canvas->SetSortOrder(order);
        canvas->SetTarget(target);
        Engine::SceneObject* child = ui.Create("image", &root->GetTransform());
        child->AddComponent<Engine::RectLayout>()->SetSizeDelta({10, 10});
        child->AddComponent<Engine::UiImage>()->SetColor(color);
        return canvas;
    };
    makeCanvas("under", -1, Engine::CanvasTarget::Overlay, {0, 1, 0, 1});
    makeCanvas("scene", 0, Engine::CanvasTarget::InScene, {0, 0, 1, 1});
    makeCanvas("over", 3, Engine::CanvasTarget::Overlay, {1, 1, 0, 1});

    ui.frame.Clear();
    // The scene renders at 640x360 and is scaled up to the window.
    Engine::RenderWorld::Of(ui.world).SetRenderHeight(360);
    ui.Ui().Emit(ui.frame);
    const auto& overlay = ui.frame.uiOverlay.vertices;
    ASSERT_EQ(overlay.size(), 18u);
    EXPECT_EQ(overlay[0].color, (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(overlay[6].color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(overlay[12].color, (Engine::Color{1, 1, 0, 1}));
    const auto& scene = ui.frame.uiInScene.vertices;
    ASSERT_EQ(scene.size(), 6u);
    // Centred in the 640x360 scene target, 10 units at scale 1/3.
    EXPECT_NEAR(Min(scene, 0, 6).x, 320.0f - 5.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(Max(scene, 0, 6).y, 180.0f + 5.0f / 3.0f, 1e-3f);
}

// What an in-scene canvas lays out and answers pointers with never waits for a
// frame to be drawn: a host that draws nothing plays the same.
TEST(UiEmit, AnInSceneCanvasHasTheWorldsRenderSizeBeforeAnyFrameIsPrepared) {
    Testing::UiWorld ui(1920, 1080);
    ui.canvas->SetTarget(Engine::CanvasTarget::InScene);
    Engine::RenderWorld::Of(ui.world).SetRenderHeight(360);
    EXPECT_EQ(ui.canvas->PixelSize(), (Engine::Vector2{640, 360}));
    ui.SetScreen(1000, 1000);
    EXPECT_EQ(ui.canvas->PixelSize(), (Engine::Vector2{360, 360})) << "the window's aspect, at once";
    Engine::RenderWorld::Of(ui.world).SetRenderHeight(0);
    EXPECT_EQ(ui.canvas->PixelSize(), (Engine::Vector2{1000, 1000})) << "the drawable size";
}

TEST(UiEmit, NineSlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Instance();
    Engine::Image picture(32, 32);
    // The last four numbers are the borders: 8 left, 4 bottom, 8 right and 12 top. Unequal top and
    // bottom values make a vertical mix-up show.
    const Engine::Sprite panel = atlas.Add("test/ui/panel", picture, 100.0f, {0.5f, 0.5f}, 8, 4, 8, 12);
    ASSERT_FALSE(panel.IsNone());
    const Engine::AtlasRegion& region = atlas.Region(panel.id);

    Testing::UiWorld ui;
    Engine::RectLayout* layout = ui.Element("panel", {0, 0}, {200, 100});
    layout->SetPivot({0, 0});
    auto* image = layout->Object().AddComponent<Engine::UiImage>();
    image->SetSprite(panel);
    image->SetType(Engine::ImageType::Sliced);
    const auto& v = ui.Draw().uiOverlay.vertices;
    // Three rows of three quads.
    ASSERT_EQ(v.size(), 9u * 6u);
    const float texel = 1.0f / Engine::SpriteAtlas::SIZE;
    // Quads run top row first, left to right. The top-left corner: 8 wide, 12 tall, at the top of the screen.
    EXPECT_NEAR(Min(v, 0, 6).x, 0.0f, 1e-3f);
    EXPECT_NEAR(Max(v, 0, 6).x, 8.0f, 1e-3f);
    // The panel stands on the bottom edge of a 1080-pixel screen and is 100 tall, so its top is at
    // 980 and the 12-unit border ends at 992.
    EXPECT_NEAR(Min(v, 0, 6).y, 1080.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(Max(v, 0, 6).y, 1080.0f - 88.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v[0].uv.x, region.u0);
    EXPECT_FLOAT_EQ(v[0].uv.y, region.v0);
    // Vertex 0 is a quad's top-left corner and vertex 2 its bottom-right. The corner piece must
    // cover exactly its 8x12 texels of the picture, or the border would look stretched.
    EXPECT_NEAR(v[2].uv.x, region.u0 + 8 * texel, 1e-7f);
    EXPECT_NEAR(v[2].uv.y, region.v0 + 12 * texel, 1e-7f);
    // The centre stretches over the rest: 184 x 84.
    const size_t centre = 4 * 6;
    EXPECT_NEAR(Max(v, centre, 6).x - Min(v, centre, 6).x, 184.0f, 1e-3f);
    EXPECT_NEAR(Max(v, centre, 6).y - Min(v, centre, 6).y, 84.0f, 1e-3f);

    image->SetFillCenter(false);
    // Without its centre the image keeps the eight border quads.
    EXPECT_EQ(ui.Draw().uiOverlay.vertices.size(), 8u * 6u);
    // Smaller than its borders: they shrink to fit, nothing turns inside out.
    image->SetFillCenter(true);
    // The borders need 16 units each way, twice what is there.
    layout->SetSizeDelta({8, 8});
    const auto& small = ui.Draw().uiOverlay.vertices;
    EXPECT_NEAR(Max(small, 0, small.size()).x - Min(small, 0, small.size()).x, 8.0f, 1e-3f);
    EXPECT_NEAR(Max(small, 0, small.size()).y - Min(small, 0, small.size()).y, 8.0f, 1e-3f);
    // Corner 1 may not lie left of corner 0, nor corner 2 above it. Equality is allowed because a
    // squeezed middle piece may have no width or height. The loop makes no assumption about how
    // many quads remain.
    for (size_t q = 0; q + 6 <= small.size(); q += 6) {
        EXPECT_LE(small[q].position.x, small[q + 1].position.x);
        EXPECT_LE(small[q].position.y, small[q + 2].position.y);
    }
}

} // namespace

// An upright phone with a notch (47 points at the top) and a home bar (34 at
// the bottom), three device pixels a point: a backdrop filling the canvas
// reaches every edge, what is placed on it or on the canvas stays inside.
TEST(UiEmit, ControlsStayInsideTheSafeAreaWhileBackdropsReachTheEdges) {
    Testing::UiWorld ui(390, 844, 3.0f);
    ui.world.GetScreen().safeArea = {47.0f, 0.0f, 34.0f, 0.0f};
    Engine::RectLayout* backdrop = ui.Element("backdrop", {0, 0}, {});
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->Object().AddComponent<Engine::UiImage>();
    // A button pinned in the top-right corner of the canvas, and a panel at the bottom of the backdrop.
    Engine::RectLayout* corner = ui.Element("corner", {1, 1}, {100, 100});
    corner->SetPivot({1, 1});
    corner->Object().AddComponent<Engine::UiImage>();
    Engine::RectLayout* panel = ui.Element("panel", {0.5f, 0}, {400, 200}, &backdrop->GetTransform());
    panel->SetPivot({0.5f, 0});
    panel->Object().AddComponent<Engine::UiImage>();
    const auto& v = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(v.size(), 18u);
    // Drawn backdrop, panel, corner; target pixels, y down: the safe area runs from 141 to 2532 - 102.
    EXPECT_NEAR(Min(v, 0, 6).y, 0.0f, 1e-2f);
    EXPECT_NEAR(Max(v, 0, 6).y, 2532.0f, 1e-2f);
    EXPECT_NEAR(Max(v, 6, 6).y, 2532.0f - 102.0f, 1e-2f);
    EXPECT_NEAR(Min(v, 12, 6).y, 141.0f, 1e-2f);
    EXPECT_NEAR(Max(v, 12, 6).x, 1170.0f, 1e-2f);
    // Asked directly, the layouts say the same.
    const float scale = ui.canvas->ScaleFactor();
    EXPECT_NEAR(corner->Rect().Top() * scale, 2532.0f - 141.0f, 1e-2f);
    EXPECT_NEAR(panel->Rect().y * scale, 102.0f, 1e-2f);
    EXPECT_NEAR(backdrop->Rect().height * scale, 2532.0f, 1e-2f);

    // No insets, as on the desktop: the same corner sits in the canvas's corner.
    ui.world.GetScreen().safeArea = {};
    const auto& plain = ui.Draw().uiOverlay.vertices;
    EXPECT_NEAR(Max(plain, 6, 6).y, 2532.0f, 1e-2f);
    EXPECT_NEAR(Min(plain, 12, 6).y, 0.0f, 1e-2f);
}
