// The six grunts side by side, alive and spinning, through the GL renderer with
// the game's bloom: each must show, in a colour that reads as its own (a white
// grunt must not bloom into a blot, a red one must not turn orange), and the
// red one's ring must sit at the reach of its blast. The pictures are kept in
// render-shots/.

#include "GruntLineUp.h"

#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "content/player/SpikeShield.h"
#include "content/player/ThreatIndicators.h"
#include "enemies/CharacterSpikeManager.h"
#include "enemies/RedSawGruntInfo.h"
#include "game/GameManager.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "player/CharacterShooter.h"
#include "render/RenderShot.h"
#include "support/GameFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Quillfen::Content::GruntColour;
using Quillfen::Content::GruntKind;
using Quillfen::Content::GruntKinds;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
using Testing::Display::FRAME;

// With no lit pixels the means stay 0, and ReadsAs() then answers false for every colour, because
// its comparisons are strict.
struct Ink {
    int pixels = 0;
    float r = 0.0f, g = 0.0f, b = 0.0f; // mean of the lit pixels, 0..1
};

// The lit pixels within `radius` pixels of (cx, cy), from `inner` pixels out.
Ink InkAround(const Engine::Image& shot, float cx, float cy, float radius, float inner = 0.0f) {
    Ink ink;
    double r = 0, g = 0, b = 0;
    // Walks the square around the circle, clipped to the picture, so a circle that reaches past an
    // edge is cropped and never reads outside the image.
    for (int y = std::max(0, static_cast<int>(cy - radius));
         y < std::min(shot.height, static_cast<int>(cy + radius)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - radius));
             x < std::min(shot.width, static_cast<int>(cx + radius)); ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            if (d > radius || d < inner) continue;
            const uint8_t* p = shot.At(x, y);
            // A pixel is lit when its brightest channel is at least 60 of 255: (60, 0, 0) counts
            // and (59, 59, 59) does not. This keeps the dark background out of both the count and
            // the mean.
            if (std::max({p[0], p[1], p[2]}) < 60) continue;
            ++ink.pixels;
            r += p[0] / 255.0;
            g += p[1] / 255.0;
            b += p[2] / 255.0;
        }
    // Guards the division; an empty area keeps its zero means.
    if (ink.pixels > 0) {
        ink.r = static_cast<float>(r / ink.pixels);
        ink.g = static_cast<float>(g / ink.pixels);
        ink.b = static_cast<float>(b / ink.pixels);
    }
    return ink;
}

// Whether the mean colour of `ink` reads as the grunt's colour.
bool ReadsAs(GruntColour colour, const Ink& ink) {
    const float r = ink.r, g = ink.g, b = ink.b;
    // Compares ratios between channels, so overall brightness does not matter. A mean of (0.9,
    // 0.3, 0.2) is red, as 0.9 > 0.48 and 0.9 > 0.28, while an orange (0.9, 0.6, 0.2) fails
    // because 0.9 < 0.96. The classes overlap: (0.6, 0.2, 0.9) passes as purple and as blue. A
    // true result therefore means "fits this colour", not "fits no other".
    switch (colour) {
    case GruntColour::Green: return g > r * 1.3f && g > b * 1.2f;
    case GruntColour::Purple: return b > g * 1.3f && r > g * 1.1f;
    case GruntColour::Yellow: return r > b * 1.4f && g > b * 1.3f;
    case GruntColour::Blue: return b > r * 1.3f && b > g * 1.1f;
    // The weakest channel must exceed three quarters of the strongest: (0.9, 0.8, 0.7) passes with
    // 0.7 > 0.675, and (1.0, 0.9, 0.7) fails.
    case GruntColour::White: return std::min({r, g, b}) > 0.75f * std::max({r, g, b});
    case GruntColour::Red: return r > g * 1.6f && r > b * 1.4f;
    }
    return false;
}

// Steps the world without drawing, then draws a single frame on demand. A test stages a scene,
// runs it and calls Shoot(); the pixel helpers read the frame and picture that Shoot() leaves
// behind, so they mean nothing before it.
class GruntLookRender : public ::testing::Test {
protected:
    void SetUp() override {
        _context = std::make_unique<Engine::SdlHiddenGlContext>(WIDTH, HEIGHT);
        // A machine that cannot give a GL context skips these tests, whereas a render device that
        // fails on a working context is a real failure. The context comes first because the device
        // needs it to make its GL calls.
        if (!_context->Ok()) GTEST_SKIP() << _context->Error();
        _device = std::make_unique<Engine::GlRenderDevice>();
        ASSERT_TRUE(_device->IsReady()) << _device->Error();
        _game = std::make_unique<Quillfen::Content::GameBoot>(
            _host, Quillfen::Content::BootOptions{.seed = 3, .mute = true, .firstScene = ""});
    }

    // Loads a scene holding nothing but a camera, so whatever lights up in the picture was put
    // there by the test. The short run lets the scene come up before anything is added.
    void Stage(float orthographicSize) {
        _game->World().Scenes().Register("LineUp", [orthographicSize](Engine::Runtime& world) {
            world.CreateObject("Main Camera")
                ->AddComponent<Engine::Camera>(orthographicSize)
                ->SetBackgroundColor({0.010f, 0.012f, 0.035f, 1.0f});
        });
        _game->World().Scenes().LoadFirstScene("LineUp");
        Run(0.1f);
    }

    void Run(float seconds) {
        Engine::Runtime& world = _game->World();
        for (float t = 0.0f; t < seconds; t += FRAME) {
            // The world is stepped directly here, so the screen is copied in before each frame. It
            // is the same screen Shoot() draws to, which keeps the world's idea of its size in
            // step with the picture.
            world.GetScreen() = _context->GetScreen();
            world.Frame(FRAME);
        }
    }

    // The reference returned is to `_shot`, so the next call overwrites the picture a caller still
    // holds.
    const Engine::Image& Shoot(const std::string& what) {
        _preparer.Prepare(_game->World(), _frame);
        _device->Draw(_frame, Engine::SpriteAtlas::Instance(), _context->GetScreen());
        EXPECT_TRUE(_device->ReadPixels(_shot));
        Testing::SaveRenderShot("GruntLookRender." + what, _shot);
        return _shot;
    }

    // Where the last shot drew a point, by the camera the frame was drawn with.
    float PixelsPerUnit() const {
        // The orthographic size is half the view's height in world units. A 720 pixel picture at
        // size 1.6 gives 720 / 3.2 = 225 pixels per unit.
        return static_cast<float>(_shot.height) / (2.0f * _frame.camera.orthographicSize);
    }
    float PixelX(float x) const {
        return static_cast<float>(_shot.width) * 0.5f + (x - _frame.camera.position.x) * PixelsPerUnit();
    }
    // Subtracts where PixelX() adds, because world y grows upwards and image rows grow downwards.
    float PixelY(float y) const {
        return static_cast<float>(_shot.height) * 0.5f - (y - _frame.camera.position.y) * PixelsPerUnit();
    }

    // Members are destroyed from the last to the first, so the game goes before the render device,
    // the device before its GL context, and the host last.
    Engine::HeadlessHost _host;
    std::unique_ptr<Engine::SdlHiddenGlContext> _context;
    std::unique_ptr<Engine::GlRenderDevice> _device;
    std::unique_ptr<Quillfen::Content::GameBoot> _game;
    Engine::RenderFramePreparer _preparer;
    Engine::RenderFrame _frame;
    Engine::Image _shot;
};

TEST_F(GruntLookRender, EveryColourShowsInItsOwnColour) {
    Stage(1.6f);
    constexpr float SPACING = 0.92f;
    // Centres the row on x = 0: six grunts span five gaps, so the first stands at -0.92 * 5 / 2 =
    // -2.3.
    const float first = -SPACING * (GruntKinds::COUNT - 1) * 0.5f;
    // Far above, out of the yellow gun's reach: it aims up and holds fire.
    Engine::Transform& player = _game->World().CreateObject("Player")->GetTransform();
    player.SetPosition({0.0f, 40.0f});
    for (const GruntKind& kind : GruntKinds::All()) {
        Quillfen::BaseSawGrunt* grunt = Testing::Content::TakeGrunt(kind.colour);
        ASSERT_NE(grunt, nullptr) << kind.templateName;
        // The colour's enum value is its place in the row, so the values must run from 0 without
        // gaps for the row to stay centred and in view.
        const float x = first + SPACING * static_cast<float>(static_cast<int>(kind.colour));
        Testing::Content::SpawnAt(*grunt, kind.colour, {x, 0.0f}, &player);
    }
    Run(1.5f);
    const Engine::Image& shot = Shoot("LineUp");
    for (const GruntKind& kind : GruntKinds::All()) {
        const float x = first + SPACING * static_cast<float>(static_cast<int>(kind.colour));
        // A radius of 0.4 is less than half the spacing, 0.46, so no grunt's circle takes in
        // pixels from its neighbour's. At 225 pixels per unit it is 90 pixels, an area of about
        // 25,400, of which 500 must be lit.
        const Ink ink = InkAround(shot, PixelX(x), PixelY(0.0f), 0.4f * PixelsPerUnit());
        EXPECT_GT(ink.pixels, 500) << kind.templateName << " shows";
        EXPECT_TRUE(ReadsAs(kind.colour, ink)) << kind.templateName << " reads as its colour: mean (" << ink.r
                                               << ", " << ink.g << ", " << ink.b << ")";
    }
}

TEST_F(GruntLookRender, TheRedRingSitsAtTheReachOfItsBlast) {
    Stage(4.0f);
    Quillfen::BaseSawGrunt* red = Testing::Content::TakeGrunt(GruntColour::Red);
    ASSERT_NE(red, nullptr);
    Testing::Content::SpawnAt(*red, GruntColour::Red, {0.0f, 0.0f});
    Run(1.0f);
    // The radius comes from this grunt's own record, the one SpawnAt() drew for it, so the picture
    // is measured against the blast this very grunt would make.
    const auto* info = dynamic_cast<const Quillfen::RedSawGruntInfo*>(Testing::Content::BodyOf(*red)->Info());
    ASSERT_NE(info, nullptr);
    const Engine::Image& shot = Shoot("RedReach");
    const float reach = info->EffectorRadius * PixelsPerUnit();
    const float cx = PixelX(0.0f), cy = PixelY(0.0f);
    // Three bands: one within 6% of the reach, one clearly inside it and one clearly outside. In
    // units of pi * reach², their areas are 0.24, 0.34 and 0.52, so the ring must hold over four
    // times the lit pixels of either other band despite being the smallest.
    const Ink ring = InkAround(shot, cx, cy, reach * 1.06f, reach * 0.94f);
    const Ink between = InkAround(shot, cx, cy, reach * 0.8f, reach * 0.55f);
    const Ink outside = InkAround(shot, cx, cy, reach * 1.4f, reach * 1.2f);
    EXPECT_GT(ring.pixels, 400) << "the crackle is drawn at the blast's reach";
    EXPECT_GT(ring.pixels, 4 * std::max(between.pixels, outside.pixels))
        << "and not well inside or outside it";
    EXPECT_TRUE(ReadsAs(GruntColour::Red, ring)) << ring.r << ", " << ring.g << ", " << ring.b;
}

// The craft in a game, its shield raised and a grunt beside it: the
// shield's spikes ring the craft and an arrow on the grunt's side takes its colour.
TEST_F(GruntLookRender, TheShieldRingsTheCraftAndAnArrowPointsAtTheGruntInItsColour) {
    // The reset cannot be folded into the assignment below: make_unique would build the new game
    // before the old one was destroyed.
    _game.reset(); // one boot at a time: the run-long services are one of a kind
    _game = std::make_unique<Quillfen::Content::GameBoot>(
        _host, Quillfen::Content::BootOptions{.seed = 3, .mute = true, .firstScene = "Game"});
    Run(0.2f);
    Engine::SceneObject* craft = Quillfen::Content::GameScene::FindCraft(_game->World());
    ASSERT_NE(craft, nullptr);
    Quillfen::GameManager::Instance()->ActivateCharacterShield(true);
    Quillfen::BaseSawGrunt* grunt = Testing::Content::TakeGrunt(GruntColour::Purple);
    ASSERT_NE(grunt, nullptr);
    // Straight to the right of the craft, and SpawnAt() leaves the grunt's speed at 0, so the
    // arrow is to be looked for at the craft's own height.
    const Engine::Vector2 at = craft->GetTransform().Position() + Engine::Vector2{1.8f, 0.0f};
    Testing::Content::SpawnAt(*grunt, GruntColour::Purple, at);
    Run(4.0f); // the scene's fade-in
    const Engine::Image& shot = Shoot("ShieldAndArrow");
    // Read again after the run, so the circles are centred on where the craft was when the picture
    // was drawn.
    const Engine::Vector2 centre = craft->GetTransform().Position();
    const float cx = PixelX(centre.x), cy = PixelY(centre.y);
    const float ring = Quillfen::Content::SpikeShield::RING_RADIUS * PixelsPerUnit();
    EXPECT_GT(InkAround(shot, cx, cy, ring * 1.5f, ring * 0.9f).pixels, 200) << "the shield's spikes show";
    const float arrow = Quillfen::Content::ThreatIndicators::ARROW_RADIUS * PixelsPerUnit();
    // A small disc at the arrow's distance on the grunt's side only; an arrow pointing elsewhere
    // would leave it dark.
    const Ink towardGrunt = InkAround(shot, cx + arrow, cy, 0.15f * PixelsPerUnit());
    EXPECT_GT(towardGrunt.pixels, 20) << "an arrow on the grunt's side";
    EXPECT_TRUE(ReadsAs(GruntColour::Purple, towardGrunt))
        << towardGrunt.r << ", " << towardGrunt.g << ", " << towardGrunt.b;
}

} // namespace
