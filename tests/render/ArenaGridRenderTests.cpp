// The arena's grid drawn through the GL renderer as a blast bends it and after
// it has settled, at 16:9, the widest window and an upright phone. The blast is
// set off on the grid itself, away from the craft, so nothing else of the game
// answers it. The pictures are kept in render-shots/.

#include "content/GameScene.h"
#include "platform/render/SpringGridRenderer.h"
#include "render/CanvasRenderTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Engine::Vector2 BLAST_AT{-4.0f, 3.0f};
constexpr float BLAST_RADIUS = 4.5f;

class ArenaGridRender : public Testing::CanvasRenderTest {
protected:
    ArenaGridRender() : CanvasRenderTest("ArenaGridRender") {}

    void SetUp() override {
        CanvasRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        World().Scenes().LoadFirstScene(Quillfen::Content::GameScene::NAME);
    }

    Engine::SpringGridRenderer* Grid() {
        const auto grids = Testing::AllInScene<Engine::SpringGridRenderer>(World());
        return grids.empty() ? nullptr : grids.front();
    }

    // Lit pixels of the grid's blue inside a square of the world, `half` units each side of `at`.
    int GridLight(const Engine::Image& shot, Engine::Vector2 at, float half) const {
        const float unitsPerPixel = 2.0f * (Quillfen::Content::GameScene::HALF_SIZE + 1.0f) /
                                    static_cast<float>(std::min(shot.width, shot.height));
        const auto px = [&](float x) { return static_cast<int>(shot.width / 2 + x / unitsPerPixel); };
        const auto py = [&](float y) { return static_cast<int>(shot.height / 2 - y / unitsPerPixel); };
        int lit = 0;
        for (int y = py(at.y + half); y < py(at.y - half); ++y)
            for (int x = px(at.x - half); x < px(at.x + half); ++x)
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && shot.At(x, y)[2] > 60) ++lit;
        return lit;
    }
};

TEST_P(ArenaGridRender, ABlastBendsAndLightsTheGridAndItSettles) {
    Run(4.0f); // the scene's fade from black is over
    Engine::SpringGridRenderer* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const Engine::Image calm = Shoot("calm");
    const int calmLight = GridLight(calm, BLAST_AT, 2.5f);

    grid->Grid().Blast(BLAST_AT, BLAST_RADIUS, 8.0f);
    Run(0.15f);
    const Engine::Image bent = Shoot("blast");
    EXPECT_GT(GridLight(bent, BLAST_AT, 2.5f), calmLight + calmLight / 4) << "the bent lines glow";
    Run(0.45f);
    Shoot("ripple"); // the bend rings outward

    // Drawn a second apart, so the grid works through its ripple rather than skipping the gap.
    for (int second = 0; second < 4; ++second) {
        Run(1.0f);
        Shoot("settled");
    }
    EXPECT_TRUE(grid->Grid().IsAtRest());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaGridRender,
                         ::testing::Values(Testing::WindowShape{1280, 720}, Testing::WindowShape{2520, 1080},
                                           Testing::WindowShape{720, 1280}),
                         Testing::WindowShapeName);

} // namespace
