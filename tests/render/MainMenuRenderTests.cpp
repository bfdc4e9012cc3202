// Draws the main menu scene, then its high-score board with three results,
// through the GL renderer at four window shapes (16:9, 4:3, 21:9 and a
// portrait phone) and checks that everything sits inside the window, the
// board shows its three results and seven empty places, and its panel is no
// taller than what it holds. The pictures are kept in render-shots/.

#include "content/MainMenuScene.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "render/CanvasRenderTest.h"
#include "platform/ui/Button.h"
#include "screens/EntryReplays.h"
#include "screens/HighScoreUI.h"
#include "screens/MainMenuUIManager.h"
#include "screens/RegionalDate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quillfen::HighScoreUI;
using Quillfen::MainMenuUIManager;

using Testing::AllInScene;
using Testing::BrightPixels;

// Google Test runs each body once for every window shape given at the end, and SetUp builds the
// scene afresh for each run, so no state passes between shapes.
class MainMenuRender : public Testing::CanvasRenderTest {
protected:
    MainMenuRender() : CanvasRenderTest("MainMenuRender") {}

    // The early return is needed because a skip or fatal failure raised in the base SetUp ends
    // only that function; without it this one would go on to use a world that may not be ready.
    void SetUp() override {
        CanvasRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Runtime& world = World();
        // The menu is built with a callback that supplies the scores, so the board's contents are
        // fixed here.
        world.Scenes().Register("MainMenu with results", [](Engine::Runtime& w) {
            Quillfen::Content::MainMenuScene::Build(w, [] {
                const General::RegionalDate dates;
                std::tm day{};
                // tm_year counts from 1900, giving 126, and tm_mon counts from zero, so 4 is May.
                day.tm_year = 2026 - 1900;
                day.tm_mon = 4;
                day.tm_mday = 17;
                day.tm_hour = 21;
                std::vector<Quillfen::HighScoreUIManager::HighScore> scores;
                // Three results against the ten rows checked below leave rows four to ten empty.
                for (int score : {98120, 45300, 7705}) scores.emplace_back(dates.FormatDateTime(day), score);
                return scores;
            });
        });
        world.Scenes().LoadFirstScene("MainMenu with results");
    }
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

    std::vector<MainMenuUIManager*> managers = AllInScene<MainMenuUIManager>(World());
    ASSERT_EQ(managers.size(), 1u);
    managers.front()->OnHighscoresClicked();
    Run(4.0f);
    ASSERT_EQ(managers.front()->State(), MainMenuUIManager::MenuState::Board);
    const Engine::Image& board = Shoot("Board");
    ExpectInsideTheWindow(*Named("Panel"));
    ExpectInsideTheWindow(*Named("Back"));

    const std::vector<HighScoreUI*> rows = AllInScene<HighScoreUI>(World());
    ASSERT_EQ(rows.size(), 10u);
    // The ink of a row's three columns, clear of the dividers between and below them.
    const auto textInk = [&board](const PixelRect& r, int level) {
        const int w = r.x1 - r.x0, top = r.y0 + 3, bottom = r.y1 - 5;
        return BrightPixels(board, r.x0, top, r.x0 + w * 14 / 100, bottom, level) +
               BrightPixels(board, r.x0 + w * 18 / 100, top, r.x0 + w * 50 / 100, bottom, level) +
               BrightPixels(board, r.x0 + w * 54 / 100, top, r.x0 + w * 76 / 100, bottom, level);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const PixelRect r = InPixels(*rows[i]->GetComponent<Engine::RectLayout>());
        if (i < 3) {
            EXPECT_GT(textInk(r, 200), 100) << "row " << i + 1 << " has a result";
        } else {
            EXPECT_EQ(textInk(r, 200), 0) << "row " << i + 1 << " is an empty place, dimmed";
            EXPECT_GT(textInk(r, 50), 30) << "row " << i + 1 << " shows its rank and dashes";
        }
    }
    // The panel is as tall as what it holds: the tenth place sits just above the back button.
    const PixelRect panel = InPixels(*Named("Panel"));
    const PixelRect last = InPixels(*rows.back()->GetComponent<Engine::RectLayout>());
    const PixelRect back = InPixels(*Named("Back"));
    const int rowHeight = last.y1 - last.y0;
    EXPECT_LT(back.y0 - last.y1, rowHeight) << "no empty stretch between the rows and the back button";
    EXPECT_LT(panel.y1 - back.y1, rowHeight);
    EXPECT_LE(panel.y1 - panel.y0, 16 * rowHeight);
    // The board has its heading.
    const PixelRect title = InPixels(*Named("Heading"));
    EXPECT_GT(BrightPixels(board, title.x0, title.y0, title.x1, title.y1, 200), 50);
}

// The first and third results have replays, the second has none.
struct FirstAndThirdReplays : Quillfen::EntryReplays {
    bool CanWatch(const Table&, int index) const override { return index == 0 || index == 2; }
    void Watch(const Table&, int) override {}
};

TEST_P(MainMenuRender, TheWatchButtonsSitInTheRowsOfTheResultsThatHaveReplays) {
    FirstAndThirdReplays replays;
    Quillfen::EntryReplays::Serve(&replays);
    Run(3.5f);
    AllInScene<MainMenuUIManager>(World()).front()->OnHighscoresClicked();
    Run(4.0f);
    const Engine::Image& board = Shoot("BoardWithReplays");
    const std::vector<HighScoreUI*> rows = AllInScene<HighScoreUI>(World());
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        Engine::Button* watch = rows[i]->WatchButton();
        ASSERT_NE(watch, nullptr);
        const bool offered = i == 0 || i == 2;
        EXPECT_EQ(watch->Object().ActiveInHierarchy(), offered) << "row " << i + 1;
        if (!offered) continue;
        Engine::RectLayout& button = *watch->GetComponent<Engine::RectLayout>();
        ExpectInsideTheWindow(button);
        const PixelRect b = InPixels(button);
        const PixelRect row = InPixels(*rows[i]->GetComponent<Engine::RectLayout>());
        EXPECT_GE(b.y0, row.y0 - 1) << "row " << i + 1;
        EXPECT_LE(b.y1, row.y1 + 1) << "row " << i + 1;
        EXPECT_LE(b.x1, row.x1 + 1) << "row " << i + 1;
        EXPECT_GT(BrightPixels(board, b.x0, b.y0, b.x1, b.y1, 200), 20) << "row " << i + 1 << " shows WATCH";
    }
    // The second row's slot stays dark: nothing to watch there.
    const PixelRect second = InPixels(*rows[1]->GetComponent<Engine::RectLayout>());
    const int w = second.x1 - second.x0;
    EXPECT_EQ(BrightPixels(board, second.x0 + w * 80 / 100, second.y0 + 3, second.x1, second.y1 - 5, 200), 0);
    Quillfen::EntryReplays::Serve(nullptr);
}

// The test names take their suffix from WindowShapeName, so a failure tells which shape it came
// from.
INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuRender, Testing::WindowShapes(), Testing::WindowShapeName);

} // namespace
