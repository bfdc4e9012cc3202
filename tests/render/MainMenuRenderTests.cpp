// Draws the main menu scene, then its high-score board with three results,
// through the GL renderer at four window shapes (16:9, 4:3, 21:9 and a
// portrait phone) and checks that everything sits inside the window and the
// board shows exactly its filled rows. The pictures are kept in render-shots/.

#include "content/GameBoot.h"
#include "content/MainMenuScene.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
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
#include "screens/HighScoreUI.h"
#include "screens/MainMenuUIManager.h"
#include "screens/RegionalDate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Quillfen::HighScoreUI;
using Quillfen::MainMenuUIManager;

constexpr float FRAME = 1.0f / 60.0f;

struct WindowShape {
    int width;
    int height;
};

int Brightness(const Engine::Image& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return std::max({p[0], p[1], p[2]});
}

// Pixels brighter than `level` inside a rectangle of the shot (pixels, y down).
int BrightPixels(const Engine::Image& shot, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            if (Brightness(shot, x, y) > level) ++count;
    return count;
}

template <typename T> std::vector<T*> AllInScene(Engine::Runtime& world) {
    std::vector<T*> all, found;
    for (Engine::SceneObject* root : world.ActiveScene().roots) {
        root->GetComponentsInChildren(found, true);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

class MainMenuRender : public ::testing::TestWithParam<WindowShape> {
protected:
    void SetUp() override {
        const WindowShape shape = GetParam();
        _context = std::make_unique<Testing::GlTestContext>(shape.width, shape.height);
        if (!_context->Ok()) GTEST_SKIP() << _context->Error();
        _device = std::make_unique<Engine::GlRenderDevice>();
        ASSERT_TRUE(_device->IsReady()) << _device->Error();
        _game = std::make_unique<Quillfen::Content::GameBoot>(
            _host, Quillfen::Content::BootOptions{.seed = 1, .mute = true, .firstScene = ""});
        Engine::Runtime& world = _game->World();
        world.Scenes().Register("MainMenu with results", [](Engine::Runtime& w) {
            Quillfen::Content::MainMenuScene::Build(w, [] {
                const General::RegionalDate dates;
                std::tm day{};
                day.tm_year = 2026 - 1900;
                day.tm_mon = 4;
                day.tm_mday = 17;
                day.tm_hour = 21;
                std::vector<Quillfen::HighScoreUIManager::HighScore> scores;
                for (int score : {98120, 45300, 7705}) scores.emplace_back(dates.FormatDateTime(day), score);
                return scores;
            });
        });
        world.Scenes().LoadFirstScene("MainMenu with results");
    }

    void Run(float seconds) {
        Engine::Runtime& world = _game->World();
        for (float t = 0.0f; t < seconds; t += FRAME) {
            world.GetScreen() = _context->GetScreen();
            world.Frame(FRAME);
        }
    }

    const Engine::Image& Shoot(const std::string& what) {
        Engine::Runtime& world = _game->World();
        _preparer.Prepare(world, _frame);
        _device->Draw(_frame, Engine::SpriteAtlas::Instance(), _context->GetScreen());
        EXPECT_TRUE(_device->ReadPixels(_shot));
        const WindowShape shape = GetParam();
        Testing::SaveRenderShot("MainMenuRender." + what + "_" + std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height),
                                _shot);
        return _shot;
    }

    // A layout's rectangle in the shot's pixels (y down).
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    PixelRect InPixels(Engine::RectLayout& layout) {
        Engine::Canvas* canvas = layout.Object().GetComponentInParent<Engine::Canvas>();
        const float scale = static_cast<float>(_shot.height) / canvas->Rect().height;
        const Engine::UiRect r = layout.Rect();
        return {static_cast<int>(r.x * scale), static_cast<int>(_shot.height - (r.y + r.height) * scale),
                static_cast<int>((r.x + r.width) * scale), static_cast<int>(_shot.height - r.y * scale)};
    }
    void ExpectInsideTheWindow(Engine::RectLayout& layout) {
        const PixelRect r = InPixels(layout);
        EXPECT_GE(r.x0, 0) << layout.Object().Name();
        EXPECT_GE(r.y0, 0) << layout.Object().Name();
        EXPECT_LE(r.x1, _shot.width) << layout.Object().Name();
        EXPECT_LE(r.y1, _shot.height) << layout.Object().Name();
    }
    Engine::RectLayout* Named(const char* name) {
        for (Engine::RectLayout* layout : AllInScene<Engine::RectLayout>(_game->World()))
            if (layout->Object().Name() == name) return layout;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    Engine::HeadlessHost _host;
    std::unique_ptr<Testing::GlTestContext> _context;
    std::unique_ptr<Engine::GlRenderDevice> _device;
    std::unique_ptr<Quillfen::Content::GameBoot> _game;
    Engine::RenderFramePreparer _preparer;
    Engine::RenderFrame _frame;
    Engine::Image _shot;
};

TEST_P(MainMenuRender, TheMenuAndTheBoardFitTheWindowAndTheBoardShowsItsResults) {
    Run(3.5f);
    const Engine::Image& menu = Shoot("Menu");
    for (const char* name : {"Title", "Start", "HighScores", "Exit"}) {
        Engine::RectLayout* layout = Named(name);
        ASSERT_NE(layout, nullptr);
        ExpectInsideTheWindow(*layout);
        const PixelRect r = InPixels(*layout);
        EXPECT_GT(BrightPixels(menu, r.x0, r.y0, r.x1, r.y1, 200), 50) << name << " shows";
    }

    std::vector<MainMenuUIManager*> managers = AllInScene<MainMenuUIManager>(_game->World());
    ASSERT_EQ(managers.size(), 1u);
    managers.front()->OnHighscoresClicked();
    Run(4.0f);
    ASSERT_EQ(managers.front()->State(), MainMenuUIManager::MenuState::Board);
    const Engine::Image& board = Shoot("Board");
    ExpectInsideTheWindow(*Named("Panel"));
    ExpectInsideTheWindow(*Named("Back"));

    const std::vector<HighScoreUI*> rows = AllInScene<HighScoreUI>(_game->World());
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const PixelRect r = InPixels(*rows[i]->GetComponent<Engine::RectLayout>());
        const int ink = BrightPixels(board, r.x0, r.y0 + 3, r.x1, r.y1 - 3, 200);
        if (i < 3)
            EXPECT_GT(ink, 100) << "row " << i + 1 << " has a result";
        else
            EXPECT_EQ(ink, 0) << "row " << i + 1 << " is empty";
    }
    // The board has its heading.
    const PixelRect title = InPixels(*Named("Heading"));
    EXPECT_GT(BrightPixels(board, title.x0, title.y0, title.x1, title.y1, 200), 50);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuRender,
                         ::testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                           WindowShape{1680, 720}, WindowShape{720, 1280}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
