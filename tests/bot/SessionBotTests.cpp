// The session bot in a headless boot of the real scenes: it goes through the
// screens with mouse clicks, as a player would.

#include "bot/SessionBot.h"
#include "content/GameScene.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "highscores/HighScoreManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"

#include "support/GameFrame.h"
#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using Quillfen::Content::SessionBot;
using Quillfen::Content::SessionScreens;
using Screen = SessionScreens::Screen;

using Testing::Display::FRAME;

struct StoredScores : Testing::ScratchGameData {
    explicit StoredScores(int storedScores) : ScratchGameData("session-bot") {
        std::vector<int> scores;
        for (int i = 0; i < storedScores; ++i) scores.push_back(100 * (i + 1));
        // Scores run 100, 200 and so on. With a count of 0 nothing is stored at all, which is the
        // state of a player who has not scored yet and hides the board's button.
        if (!scores.empty()) StoreScores(scores);
    }
};

// The bot needs the game and the game needs the host, so they are declared in that order; the
// scores come first so that they are stored when the menu boots.
struct Session {
    StoredScores data;
    Engine::HeadlessHost host;
    Quillfen::Content::RecordedGame game{host, {.seed = 3, .mute = true, .firstScene = "MainMenu"}};
    SessionBot bot{game.World(),
                   {.seed = 3, .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f}};
    // Each screen once, in the order they came.
    std::vector<Screen> screens;

    explicit Session(int storedScores) : data(storedScores) { game.SetInputSource(&bot); }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            game.Tick(FRAME);
            const Screen now = SessionScreens::Read(game.World());
            // Skips the moments between screens and repeats of the last one noted: Menu, Other,
            // Menu gives one entry, while Menu, Board, Menu gives three.
            if (now != Screen::Other && (screens.empty() || screens.back() != now)) screens.push_back(now);
        }
    }
};

} // namespace

TEST(SessionBot, ClicksThroughTheBoardAndIntoAGame) {
    struct Case {
        int storedScores;
        std::vector<Screen> expected;
    };
    for (const Case& c : {Case{1, {Screen::Menu, Screen::Board, Screen::Menu, Screen::Tutorial}},
                          Case{0, {Screen::Menu, Screen::Tutorial}}}) {
        SCOPED_TRACE(c.storedScores);
        Session session(c.storedScores);
        session.Run(30.0f);
        // A quick first white kill may score the game inside the half minute: its tutorial stands for it.
        std::vector<Screen> screens = session.screens;
        // Works on a copy, so the session's own record keeps the scored game.
        screens.erase(std::remove(screens.begin(), screens.end(), Screen::ScoredGame), screens.end());
        EXPECT_EQ(screens, c.expected) << "without scores the board's button is hidden";
        EXPECT_EQ(session.game.World().ActiveScene().name, "Game");
        EXPECT_EQ(session.bot.EndScreensSeen(), 0);
        EXPECT_FALSE(General::Application::IsQuitting());
        const Quillfen::Content::RunReport report = session.game.Report();
        EXPECT_EQ(report.menuVisits, 1);
        EXPECT_EQ(report.boardOpened, c.storedScores > 0 ? 1 : 0);
        // None of these counts goes below zero, so they can't cancel out: a sum of 0 means that
        // each of them is 0.
        EXPECT_EQ(report.endScreens + report.restarts + report.returnsToMenu, 0);
    }
}

TEST(SessionBot, PausesAScoredGameOnceAndPlaysOn) {
    Session session(0);
    std::vector<Screen> gameScreens;
    session.Run(100.0f);
    // Keeps the scored game and the pause, so that menus and tutorials don't get between them in
    // the comparison.
    for (Screen screen : session.screens)
        if (screen == Screen::ScoredGame || screen == Screen::Paused) gameScreens.push_back(screen);
    ASSERT_FALSE(gameScreens.empty()) << "the bot reached the scored game";
    const std::vector<Screen> pausedOnce{Screen::ScoredGame, Screen::Paused, Screen::ScoredGame};
    // The minimum keeps the range inside a shorter list, which then fails the comparison instead
    // of being read past its end. Later entries don't matter here; the report's count rules out a
    // second pause.
    EXPECT_EQ(std::vector<Screen>(gameScreens.begin(),
                                  gameScreens.begin() + std::min<size_t>(3, gameScreens.size())),
              pausedOnce);
    EXPECT_EQ(session.game.Report().pauses, 1);
    // The run must not end while still paused, which the number of pauses alone wouldn't show.
    EXPECT_NE(SessionScreens::Read(session.game.World()), Screen::Paused);
}
