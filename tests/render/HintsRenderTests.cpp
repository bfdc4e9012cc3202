// Draws the first game's hints over the arena, and the line after a death in
// the warm-up, through the GL renderer at the four window shapes, and checks
// that each shows inside the window and clear of the pause button. The
// pictures are kept in render-shots/.

#include "game/GameManager.h"
#include "render/CanvasRenderTest.h"
#include "screens/ScratchSettings.h"

#include <gtest/gtest.h>

namespace {

using Testing::BrightPixels;

class HintsRender : public Testing::CanvasRenderTest {
protected:
    HintsRender() : CanvasRenderTest("HintsRender") {}

    void ExpectShownInside(const char* name) {
        Engine::RectLayout* layout = Named(name);
        ASSERT_NE(layout, nullptr);
        ExpectInsideTheWindow(*layout);
        const PixelRect r = InPixels(*layout);
        EXPECT_GT(BrightPixels(_shot, r.x0, r.y0, r.x1, r.y1, 200), 100) << name << " shows";
    }
    // A hint's line lies wholly below the pause button's corner.
    void ExpectBelow(const char* name, const char* other) {
        EXPECT_GE(InPixels(*Named(name)).y0, InPixels(*Named(other)).y1) << name << " below " << other;
    }

    Testing::ScratchSettings _settings; // a first run: no scored game played yet
};

TEST_P(HintsRender, TheFirstGamesHintsShowInsideTheWindowClearOfThePauseButton) {
    World().Scenes().LoadFirstScene("Game");
    Run(4.0f); // the scene has faded in
    Shoot("FirstGame");
    for (const char* name : {"Goal", "Controls"}) {
        SCOPED_TRACE(name);
        ExpectShownInside(name);
        ExpectBelow(name, "PauseCorner");
    }

    ASSERT_NE(Quillfen::GameManager::Instance(), nullptr);
    Quillfen::GameManager::Instance()->OnPlayerDied();
    Run(0.6f);
    Shoot("WarmUpAgain");
    ExpectShownInside("WarmUpAgain");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HintsRender, Testing::WindowShapes(), Testing::WindowShapeName);

} // namespace
