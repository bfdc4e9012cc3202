#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::UiRect;
using Engine::Vector2;

struct ScreenCase {
    const char* name;
    int width, height;
    float expectedScale; // pixels per canvas unit at match 0.5 against 1920x1080
};

const ScreenCase SCREENS[] = {
    {"720p", 1280, 720, 2.0f / 3.0f},  {"1080p", 1920, 1080, 1.0f},
    {"4by3", 1024, 768, 0.6158403f}, // sqrt(1024/1920 * 768/1080)
    {"21by9", 2560, 1080, 1.1547005f}, {"portrait", 720, 1280, 0.6666667f},
};

class CanvasScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScreens, ScaleMatchesTheReferenceBetweenWidthAndHeight) {
    const ScreenCase& c = GetParam();
    Testing::UiWorld ui(c.width, c.height);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.expectedScale, 1e-4f);
    const UiRect rect = ui.canvas->Rect();
    EXPECT_NEAR(rect.width * ui.canvas->ScaleFactor(), static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(rect.height * ui.canvas->ScaleFactor(), static_cast<float>(c.height), 1e-2f);
}

// Elements pinned to the corners, centre and edges of the canvas keep their
// place and their size in canvas units on every screen; a stretched one fills
// the canvas minus its margins.
TEST_P(CanvasScreens, AnchorsAndPivotsPlaceElements) {
    const ScreenCase& c = GetParam();
    Testing::UiWorld ui(c.width, c.height);
    const UiRect canvas = ui.canvas->Rect();
    const float w = canvas.width, h = canvas.height;

    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
    };
    const Placement placements[] = {
        // bottom-left corner, pivot at its own bottom-left, 10 units in
        {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 80}, {10, 10, 200, 80}},
        // top-right corner, pivot top-right, 20 units in from both edges
        {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 60}, {w - 320, h - 80, 300, 60}},
        // centre, centred pivot, 50 units up
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 50},
         {400, 100},
         {w / 2 - 200, h / 2 + 50 - 50, 400, 100}},
        // top edge stretched across, 40 units tall, pivot at its top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 40}, {50, h - 40, w - 100, 40}},
        // whole canvas with a 30-unit margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -60}, {30, 30, w - 60, h - 60}},
        // pivot at the right middle, anchored at the left middle: the element lies left of the screen
        {{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}, {-100, h / 2 - 50, 100, 100}},
    };
    for (const Placement& p : placements) {
        Engine::RectLayout* layout = ui.Element("e", {}, {});
        layout->SetAnchors(p.anchorMin, p.anchorMax);
        layout->SetPivot(p.pivot);
        layout->SetAnchoredPosition(p.position);
        layout->SetSizeDelta(p.sizeDelta);
        const UiRect r = layout->Rect();
        EXPECT_NEAR(r.x, p.expected.x, 1e-2f) << c.name;
        EXPECT_NEAR(r.y, p.expected.y, 1e-2f) << c.name;
        EXPECT_NEAR(r.width, p.expected.width, 1e-2f) << c.name;
        EXPECT_NEAR(r.height, p.expected.height, 1e-2f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, CanvasScreens, testing::ValuesIn(SCREENS),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST(CanvasScale, MatchWidthOrHeightFollowsTheChosenSide) {
    Testing::UiWorld ui(1280, 1024); // 5:4, taller than the reference
    ui.canvas->SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 1280.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(ui.canvas->Rect().width, 1920.0f, 1e-2f);
    ui.canvas->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 1024.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(ui.canvas->Rect().height, 1080.0f, 1e-2f);
}

// On a HiDPI screen the canvas draws into twice the pixels, at twice the scale,
// while pointer positions come in window coordinates.
TEST(CanvasScale, HiDpiDrawsInDrawablePixelsAndMapsPointerFromWindowCoordinates) {
    Testing::UiWorld ui(1280, 720, 2.0f);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 2560.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(ui.canvas->Rect().width, 1920.0f, 1e-2f);
    const Vector2 centre = ui.canvas->ScreenToCanvas({640.0f, 360.0f});
    EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
    const Vector2 topLeft = ui.canvas->ScreenToCanvas({0.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1080.0f, 1e-2f);
}

TEST(RectLayoutCache, FollowsItsParentAndTheScreenOnlyWhenTheyChange) {
    Testing::UiWorld ui(1920, 1080);
    Engine::RectLayout* panel = ui.Element("panel", {1, 1}, {400, 300});
    panel->SetPivot({1, 1});
    Engine::RectLayout* child = ui.Element("child", {0, 0}, {}, &panel->GetTransform());
    child->SetAnchors({0, 0}, {1, 1}); // fills the panel
    child->SetSizeDelta({-20, -20});
    EXPECT_EQ(child->Rect(), (UiRect{1530, 790, 380, 280}));
    const uint32_t version = child->RectVersion();
    ui.RunFrames(3);
    EXPECT_EQ(child->RectVersion(), version) << "nothing changed, nothing is recomputed";

    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(child->Rect(), (UiRect{1330, 790, 580, 280}));

    ui.SetScreen(1280, 720); // same aspect: canvas units stay, the anchored corner stays
    EXPECT_EQ(child->Rect(), (UiRect{1330, 790, 580, 280}));
    ui.SetScreen(2560, 1080); // wider: the canvas grows to 2078 units wide, the corner follows it
    const float width = ui.canvas->Rect().width;
    EXPECT_NEAR(child->Rect().Right(), width - 10.0f, 1e-2f);
    EXPECT_GT(child->RectVersion(), version);
}

} // namespace
