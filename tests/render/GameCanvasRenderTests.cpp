// Draws the game canvas at the end of a game (the end screen with its final
// score and two buttons) and during play (the score under the top edge and
// the now-playing banner) through the GL renderer at four window shapes, and
// checks that each part sits inside the window and shows. The pictures are
// kept in render-shots/.

#include "audio/AudioManager.h"
#include "content/GameBoot.h"
#include "content/screens/GameCanvas.h"
#include "game/ScoreManager.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "render/GlTestContext.h"
#include "render/RenderShot.h"
#include "screens/CopyrightUIManager.h"
#include "screens/GameUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct WindowShape {
    int width;
    int height;
};

int BrightPixels(const Engine::Image& shot, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            if (std::max({p[0], p[1], p[2]}) > level) ++count;
        }
    return count;
}

class GameCanvasRender : public ::testing::TestWithParam<WindowShape> {
protected:
    void SetUp() override {
        const WindowShape shape = GetParam();
        _context = std::make_unique<Testing::GlTestContext>(shape.width, shape.height);
        if (!_context->Ok()) GTEST_SKIP() << _context->Error();
        _device = std::make_unique<Engine::GlRenderDevice>();
        ASSERT_TRUE(_device->IsReady()) << _device->Error();
        _game = std::make_unique<Quillfen::Content::GameBoot>(
            _host, Quillfen::Content::BootOptions{.seed = 1, .mute = true, .firstScene = ""});
        _game->World().Scenes().Register("Screens", [this](Engine::Runtime& world) {
            world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(10.0f);
            _parts = Quillfen::Content::GameCanvas::Build(world);
        });
        _game->World().Scenes().LoadFirstScene("Screens");
        _parts.manager->Show(true, 1.0f);
    }

    void Run(float seconds) {
        Engine::Runtime& world = _game->World();
        for (float t = 0.0f; t < seconds; t += FRAME) {
            world.GetScreen() = _context->GetScreen();
            world.Frame(FRAME);
        }
    }

    const Engine::Image& Shoot(const std::string& what) {
        _preparer.Prepare(_game->World(), _frame);
        _device->Draw(_frame, Engine::SpriteAtlas::Instance(), _context->GetScreen());
        EXPECT_TRUE(_device->ReadPixels(_shot));
        const WindowShape shape = GetParam();
        Testing::SaveRenderShot("GameCanvasRender." + what + "_" + std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height),
                                _shot);
        return _shot;
    }

    Engine::RectLayout* Named(const char* name) {
        std::vector<Engine::RectLayout*> found;
        _parts.manager->Object().GetComponentsInChildren(found, true);
        for (Engine::RectLayout* layout : found)
            if (layout->Object().Name() == name) return layout;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    // The layout inside the window, and showing some bright ink.
    void ExpectShownInside(const char* name) {
        Engine::RectLayout* layout = Named(name);
        ASSERT_NE(layout, nullptr);
        Engine::Canvas* canvas = layout->Object().GetComponentInParent<Engine::Canvas>();
        const float scale = static_cast<float>(_shot.height) / canvas->Rect().height;
        const Engine::UiRect r = layout->Rect();
        const int x0 = static_cast<int>(r.x * scale), x1 = static_cast<int>((r.x + r.width) * scale);
        const int y0 = static_cast<int>(_shot.height - (r.y + r.height) * scale);
        const int y1 = static_cast<int>(_shot.height - r.y * scale);
        EXPECT_GE(x0, 0) << name;
        EXPECT_GE(y0, 0) << name;
        EXPECT_LE(x1, _shot.width) << name;
        EXPECT_LE(y1, _shot.height) << name;
        EXPECT_GT(BrightPixels(_shot, x0, y0, x1, y1, 200), 30) << name << " shows";
    }

    Engine::HeadlessHost _host;
    std::unique_ptr<Testing::GlTestContext> _context;
    std::unique_ptr<Engine::GlRenderDevice> _device;
    std::unique_ptr<Quillfen::Content::GameBoot> _game;
    Quillfen::Content::GameCanvas::Parts _parts;
    Engine::RenderFramePreparer _preparer;
    Engine::RenderFrame _frame;
    Engine::Image _shot;
};

TEST_P(GameCanvasRender, TheScoreTheBannerAndTheEndScreenSitInsideTheWindow) {
    Run(0.5f);
    _parts.manager->OnGameStart();
    _parts.score->AddScore(48210.0f);
    std::vector<Quillfen::CopyrightUIManager*> banners;
    _parts.manager->Object().GetComponentsInChildren(banners, true);
    ASSERT_EQ(banners.size(), 1u);
    banners.front()->ShowMusicInfo("Quillfen Synth Ensemble\\nArena Pulse");
    Run(2.5f);
    Shoot("Play");
    ExpectShownInside("ScoreText");
    ExpectShownInside("Credit");

    _parts.manager->OnGameEnd(48210);
    Run(7.5f);
    Shoot("End");
    for (const char* name : {"Heading", "FinalScore", "Restart", "MainMenu"}) ExpectShownInside(name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameCanvasRender,
                         ::testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                           WindowShape{1680, 720}, WindowShape{720, 1280}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
