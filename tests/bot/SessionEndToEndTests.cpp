// A whole session of the real scenes, headless, in a data folder of its own:
// the menu, a game to its end screen, a restart, a second game, back to the
// menu, and the board showing both results, which the game's own
// --print-scores lists too.

#include "bot/SessionBot.h"
#include "content/GameScene.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "highscores/HighScoreManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"
#include "support/GameFrame.h"
#include "support/Process.h"

#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Quillfen::Content::SessionBot;
using Quillfen::Content::SessionScreens;
using Screen = SessionScreens::Screen;

using Testing::Display::FRAME;
// Twenty minutes of game time, a stop for a session that hangs; one that goes well leaves the loop
// earlier, when the application quits.
constexpr float LONGEST_SESSION_SECONDS = 1200.0f;

struct ScratchFolder : Testing::ScratchGameData {
    ScratchFolder() : ScratchGameData("session-e2e") {}
};

// The texts the board shows.
void BoardTexts(Engine::SceneObject& object, std::vector<std::string>& out) {
    // An inactive object ends the walk for everything below it, so hidden rows add no text. Texts
    // come parent first, then child by child.
    if (!object.ActiveInHierarchy()) return;
    if (const auto* label = object.GetComponent<Engine::TextLabel>()) out.push_back(label->Text());
    for (Engine::Transform* child : object.GetTransform().Children()) BoardTexts(child->Object(), out);
}

} // namespace

TEST(Session, TwoGamesARestartAndTheBoardShowingBoth) {
    ScratchFolder data;
    Engine::HeadlessHost host;
    Quillfen::Content::RecordedGame game{host, {.seed = 7, .mute = true, .firstScene = "MainMenu"}};
    SessionBot bot{game.World(),
                   {.seed = 7,
                    .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f,
                    .games = 2,
                    .giveUpSeconds = 20.0f}};
    game.SetInputSource(&bot);

    std::vector<Screen> screens;
    std::vector<std::string> lastBoard;
    const int frameLimit = static_cast<int>(LONGEST_SESSION_SECONDS / FRAME);
    for (int frame = 0; frame < frameLimit && !General::Application::IsQuitting(); ++frame) {
        game.Tick(FRAME);
        const Screen now = SessionScreens::Read(game.World());
        if (now == Screen::Board) {
            // Starts afresh with each frame the board is up, so what remains after it closes is
            // the board as it was last seen, without repeats from earlier frames. If the canvas or
            // the board isn't found the list stays empty, and the search for the scores fails.
            lastBoard.clear();
            if (Engine::SceneObject* menu = SessionScreens::SceneRoot(game.World(), "MainMenuCanvas"))
                if (Engine::SceneObject* board = SessionScreens::FindBelow(*menu, "Board"))
                    BoardTexts(*board, lastBoard);
        }
        // Leaves out pauses and the gaps between screens, so a game shown as Tutorial, ScoredGame,
        // Paused, ScoredGame, EndScreen comes down to Tutorial, EndScreen.
        if (now == Screen::Other || now == Screen::Paused) continue;
        if (now == Screen::ScoredGame) continue; // its tutorial stands for the game
        if (screens.empty() || screens.back() != now) screens.push_back(now);
    }
    ASSERT_TRUE(General::Application::IsQuitting()) << "the session ended with the menu's exit";
    // A restart shows as a tutorial right after an end screen, with no menu between; the second
    // end screen leads to the menu instead.
    EXPECT_EQ(screens,
              (std::vector<Screen>{Screen::Menu, Screen::Tutorial, Screen::EndScreen, Screen::Tutorial,
                                   Screen::EndScreen, Screen::Menu, Screen::Board, Screen::Menu}))
        << "no board before anything was scored";

    const Quillfen::Content::RunReport report = game.Report();
    EXPECT_EQ(report.menuVisits, 2);
    EXPECT_EQ(report.endScreens, 2);
    EXPECT_EQ(report.restarts, 1);
    EXPECT_EQ(report.returnsToMenu, 1);
    EXPECT_EQ(report.boardOpened, 1);
    EXPECT_EQ(report.pauses, 2) << "each game was paused once";

    // A second manager on the same folder and file name, so the scores come from what was stored
    // and not from the running game.
    General::Score::HighScoreManager stored(Quillfen::Constants::DATA_PATH(),
                                            Quillfen::Constants::HIGHSCORES_FILE_NAME);
    ASSERT_EQ(stored.Scores().size(), 2u);
    // Runs the game as a process of its own on the test's folder, so it has to list the results
    // from what the session wrote there.
    const auto printed =
        Testing::RunCommand(Testing::Game() + " --print-scores --data-dir " + data.folder.string());
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    for (const auto& entry : stored.Scores()) {
        const std::string score = std::to_string(entry.Score);
        EXPECT_GT(entry.Score, 0);
        // The board needs a label that equals the score exactly, while in the printed text finding
        // it anywhere is enough.
        EXPECT_NE(std::find(lastBoard.begin(), lastBoard.end(), score), lastBoard.end())
            << score << " on the board";
        EXPECT_NE(printed.output.find(score), std::string::npos) << printed.output;
        EXPECT_NE(printed.output.find(entry.DateText()), std::string::npos) << printed.output;
    }
}
