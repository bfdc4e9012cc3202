// Draws a small menu through the GL renderer in a real context and reads it
// back: a nine-sliced panel, buttons in their states, and labels in both faces
// with accented letters and a gradient. The picture is kept in render-shots/.

#include "UiTestSupport.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "render/RenderShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace Engine;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// A rounded rectangle with a bright rim, 48x48 texels with 16-texel corners.
Sprite PanelSprite() {
    SpriteAtlas& atlas = SpriteAtlas::Instance();
    if (const Sprite found = atlas.Find("test/ui/rounded"); !found.IsNone()) return found;
    Image picture(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const float dx = std::max(std::fabs(static_cast<float>(x) + 0.5f - 24.0f) - 8.0f, 0.0f);
            const float dy = std::max(std::fabs(static_cast<float>(y) + 0.5f - 24.0f) - 8.0f, 0.0f);
            const float distance = 14.0f - std::sqrt(dx * dx + dy * dy); // inside > 0
            const float alpha = std::clamp(distance + 0.5f, 0.0f, 1.0f);
            const float rim = distance < 3.0f ? 1.0f : 0.35f;
            uint8_t* p = picture.At(x, y);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(rim * 255.0f));
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    return atlas.Add("test/ui/rounded", picture, 100.0f, {0.5f, 0.5f}, 16, 16, 16, 16);
}

int Brightness(const Image& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return std::max({p[0], p[1], p[2]});
}

// The brightest pixel inside a rectangle of the shot (pixels, y down).
int BrightestIn(const Image& shot, int x0, int y0, int x1, int y1) {
    int best = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            best = std::max(best, Brightness(shot, x, y));
    return best;
}

TEST(UiRender, AMenuDrawsPanelsButtonsAndCrispText) {
    Engine::SdlHiddenGlContext context(WIDTH, HEIGHT);
    if (!context.Ok()) GTEST_SKIP() << context.Error();
    GlRenderDevice device;
    ASSERT_TRUE(device.IsReady()) << device.Error();
    std::string error;
    ASSERT_TRUE(FontLibrary::LoadDefaults(error)) << error;

    Testing::UiWorld ui(WIDTH, HEIGHT); // canvas scale 1/3 of the 1920x1080 reference
    const Screen screen = context.GetScreen();
    ui.world.GetScreen() = screen;

    RectLayout* panel = ui.Element("panel", {0.5f, 0.5f}, {1200, 900});
    auto* panelImage = panel->Object().AddComponent<UiImage>();
    panelImage->SetSprite(PanelSprite());
    panelImage->SetType(ImageType::Sliced);
    panelImage->SetPixelsPerUnitMultiplier(0.5f); // corners of 32 units
    panelImage->SetColor({0.2f, 0.6f, 1.0f, 1.0f});

    RectLayout* title = ui.Element("title", {0.5f, 1.0f}, {1100, 160}, &panel->GetTransform(), {0, -100});
    auto* titleLabel = title->Object().AddComponent<TextLabel>();
    titleLabel->SetText("Décembre · Ärger · Łódź");
    titleLabel->SetBold(true);
    titleLabel->SetFontSize(96);
    titleLabel->SetHorizontal(HorizontalAlignment::Center);
    titleLabel->SetVertical(VerticalAlignment::Middle);
    titleLabel->SetGradient({{1, 1, 1, 1}, {1, 1, 1, 1}, {0.2f, 1.0f, 0.9f, 1}, {1.0f, 0.3f, 0.8f, 1}});
    titleLabel->SetGradientEnabled(true);

    RectLayout* column = ui.Element("buttons", {0.5f, 0.5f}, {700, 560}, &panel->GetTransform(), {0, -120});
    auto* group = column->Object().AddComponent<LayoutGroup>();
    group->SetMode(LayoutKind::Column);
    group->SetSpacing({0, 30});
    group->SetAlignment(ChildAlignment::UpperCenter);
    const char* captions[] = {"Play", "High scores", "Quit"};
    Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        RectLayout* b = ui.Element("button", {0.5f, 0.5f}, {640, 150}, &column->GetTransform());
        auto* image = b->Object().AddComponent<UiImage>();
        image->SetSprite(PanelSprite());
        image->SetType(ImageType::Sliced);
        image->SetColor({1.0f, 0.35f, 0.7f, 1.0f});
        buttons[i] = b->Object().AddComponent<Button>();
        RectLayout* caption = ui.Element("caption", {0, 0}, {}, &b->GetTransform());
        caption->SetAnchors({0, 0}, {1, 1});
        caption->SetSizeDelta({0, 0});
        auto* label = caption->Object().AddComponent<TextLabel>();
        label->SetText(captions[i]);
        label->SetFontSize(64);
        label->SetHorizontal(HorizontalAlignment::Center);
        label->SetVertical(VerticalAlignment::Middle);
    }
    buttons[2]->SetInteractable(false);
    buttons[2]->Object().AddComponent<UiGroup>()->SetAlpha(0.6f);
    ui.Ui().Navigation().SetFocus(buttons[0]);
    ui.Frame();

    ui.frame.Clear();
    ui.frame.camera.background = {0.01f, 0.012f, 0.03f, 1.0f};
    ui.Ui().Emit(ui.frame);
    ASSERT_GT(ui.frame.uiOverlay.vertices.size(), 6u * 40u);
    device.Draw(ui.frame, SpriteAtlas::Instance(), screen);
    Image shot;
    ASSERT_TRUE(device.ReadPixels(shot));
    ASSERT_EQ(shot.width, screen.drawableWidth);
    const std::string path = Testing::SaveRenderShot("UiRender.Menu", shot);
    EXPECT_FALSE(path.empty());

    const float s = static_cast<float>(shot.width) / 1920.0f; // pixels per canvas unit
    const auto px = [s](float units) { return static_cast<int>(std::lround(units * s)); };
    // Outside the panel: background.
    EXPECT_LT(Brightness(shot, px(200), px(540)), 20);
    // The panel's flat inside, left of the buttons, is its dim blue.
    const uint8_t* inside = shot.At(px(600), px(700));
    EXPECT_GT(inside[2], inside[0]);
    EXPECT_GT(inside[2], 30);
    // Text: the title's ink is bright, and the gaps between its lines of glyphs are not all ink.
    EXPECT_GT(BrightestIn(shot, px(500), px(150), px(1420), px(300)), 200);
    int inked = 0, total = 0;
    for (int y = px(170); y < px(280); ++y)
        for (int x = px(420); x < px(1500); ++x, ++total)
            if (Brightness(shot, x, y) > 200) ++inked;
    EXPECT_GT(inked, total / 50);
    EXPECT_LT(inked, total / 2);
    // The disabled button is faded and greyed: its pink fill shows less red than the focused one's.
    const Engine::UiRect first = buttons[0]->GetComponent<RectLayout>()->Rect();
    const Engine::UiRect third = buttons[2]->GetComponent<RectLayout>()->Rect();
    const auto redIn = [&](const Engine::UiRect& r) {
        return shot.At(px(r.x + 40), px(1080 - r.Center().y))[0];
    };
    EXPECT_GT(redIn(first), redIn(third) + 20)
        << "focused " << int(redIn(first)) << ", disabled " << int(redIn(third));
}

} // namespace
