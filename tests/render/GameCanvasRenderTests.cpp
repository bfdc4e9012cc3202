// Draws the game canvas at the end of a game (the end screen with its final
// score and two buttons) and during play (the score under the top edge and
// the now-playing banner) through the GL renderer at four window shapes, and
// checks that each part sits inside the window and shows. The pictures are
// kept in render-shots/.

#include "audio/AudioManager.h"
#include "content/canvases/GameCanvas.h"
#include "game/ScoreManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "render/CanvasRenderTest.h"
#include "screens/CopyrightUIManager.h"
#include "screens/GameUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::BrightPixels;

class GameCanvasRender : public Testing::CanvasRenderTest {
protected:
    GameCanvasRender() : CanvasRenderTest("GameCanvasRender") {}

    void SetUp() override {
        CanvasRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        World().Scenes().Register("Screens", [this](Engine::Runtime& world) {
            world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(10.0f);
            _parts = Quillfen::Content::GameCanvas::Build(world);
        });
        World().Scenes().LoadFirstScene("Screens");
        _parts.manager->Show(true, 1.0f);
    }

    // The layout inside the window, and showing some bright ink.
    void ExpectShownInside(const char* name) {
        Engine::RectLayout* layout = Named(name);
        ASSERT_NE(layout, nullptr);
        ExpectInsideTheWindow(*layout);
        const PixelRect r = InPixels(*layout);
        EXPECT_GT(BrightPixels(_shot, r.x0, r.y0, r.x1, r.y1, 200), 30) << name << " shows";
    }

    Quillfen::Content::GameCanvas::Parts _parts;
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

INSTANTIATE_TEST_SUITE_P(Shapes, GameCanvasRender, Testing::WindowShapes(), Testing::WindowShapeName);

} // namespace
