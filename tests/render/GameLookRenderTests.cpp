// The game scene drawn through the GL renderer in bullet time with the camera
// shaking: the world takes the colour fringe, the grading and the shake, the
// HUD above it stays where it was, sharp, its colours unsplit. The pause
// button in the corner is where the fringe is widest. The pictures, at gun levels 0 and 4, are kept in
// render-shots/.

#include "content/GameScene.h"
#include "content/player/StartingGunLevel.h"
#include "effects/CameraShake.h"
#include "game/GameManager.h"
#include "platform/scene/SceneObject.h"
#include "render/CanvasRenderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Where the bright ink of one colour channel lies inside a rectangle.
struct Ink {
    int count = 0;
    double x = 0, y = 0;
};

Ink InkOf(const Engine::Image& shot, int x0, int y0, int x1, int y1, int channel) {
    Ink ink;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            if (shot.At(x, y)[channel] > 200) {
                ++ink.count;
                ink.x += x;
                ink.y += y;
            }
    if (ink.count > 0) {
        ink.x /= ink.count;
        ink.y /= ink.count;
    }
    return ink;
}

class GameLookRender : public Testing::CanvasRenderTest {
protected:
    GameLookRender() : CanvasRenderTest("GameLookRender") {}

    void SetUp() override {
        CanvasRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        World().Scenes().LoadFirstScene(Quillfen::Content::GameScene::NAME);
    }

    void ExpectSteadyAndUnsplit(const char* name, const Engine::Image& calm, const Engine::Image& slowed) {
        Engine::RectLayout* layout = Named(name);
        ASSERT_NE(layout, nullptr);
        const PixelRect r = InPixels(*layout);
        ASSERT_GT(InkOf(calm, r.x0, r.y0, r.x1, r.y1, 1).count, 20) << name << " shows";
        // Each channel against itself: a tinted picture's channels cross the
        // threshold on slightly different texels even when nothing moves.
        for (int channel : {0, 1, 2}) {
            SCOPED_TRACE(std::string(name) + " channel " + std::to_string(channel));
            const Ink before = InkOf(calm, r.x0, r.y0, r.x1, r.y1, channel);
            const Ink after = InkOf(slowed, r.x0, r.y0, r.x1, r.y1, channel);
            ASSERT_GT(after.count, 20);
            EXPECT_LT(std::hypot(after.x - before.x, after.y - before.y), 1.0) << "moved or split";
        }
    }
};

TEST_P(GameLookRender, BulletTimeAndShakeLeaveTheHudSteadyAndSharp) {
    for (const int level : {0, 4}) {
        SCOPED_TRACE("gun level " + std::to_string(level));
        if (level > 0) {
            World().Scenes().LoadScene(Quillfen::Content::GameScene::NAME);
            Run(0.1f);
            Quillfen::Content::GameScene::FindCraft(World())
                ->AddComponent<Quillfen::Content::StartingGunLevel>(level);
        }
        Run(4.0f);
        const Engine::Image calm = Shoot("calm_gun" + std::to_string(level));

        auto* manager = Quillfen::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->OnBlueGruntKilled(4.0f);
        Run(0.8f);
        ASSERT_TRUE(manager->InBulletTime());
        General::Camera::CameraShake::Instance()->Shake(1.0f, 1.0f);
        Run(0.1f);
        const Engine::Image slowed = Shoot("bullet_time_gun" + std::to_string(level));
        ExpectSteadyAndUnsplit("PauseButton", calm, slowed);
    }
}

TEST_P(GameLookRender, TheFloorsGridCarriesIntoTheMarginsAtEveryShape) {
    Run(4.0f);
    const Engine::Image& shot = Shoot("margins");
    // Along each side of the window, a pixel in from its edge: grid lines cross
    // it every unit, brighter than the floor between them.
    const auto crossings = [&](bool horizontal, int at) {
        const int length = horizontal ? shot.width : shot.height;
        int lines = 0, darkest = 255;
        bool onLine = false;
        for (int i = 0; i < length; ++i)
            darkest = std::min<int>(darkest, horizontal ? shot.At(i, at)[2] : shot.At(at, i)[2]);
        for (int i = 0; i < length; ++i) {
            const int blue = horizontal ? shot.At(i, at)[2] : shot.At(at, i)[2];
            const bool lit = blue > darkest + 6;
            lines += lit && !onLine;
            onLine = lit;
        }
        return lines;
    };
    EXPECT_GE(crossings(true, 1), 8) << "top";
    EXPECT_GE(crossings(true, shot.height - 2), 8) << "bottom";
    EXPECT_GE(crossings(false, 1), 8) << "left";
    EXPECT_GE(crossings(false, shot.width - 2), 8) << "right";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameLookRender, Testing::WindowShapes(), Testing::WindowShapeName);

} // namespace
