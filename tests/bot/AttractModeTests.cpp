// The menu's attract mode in a headless boot of the real scenes: a demo game
// after half a minute of nobody touching the menu, and back at the first touch.

#include "bot/AttractMode.h"
#include "bot/SessionBot.h"
#include "content/GameScene.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "game/GameScoreManager.h"
#include "highscores/HighScoreManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"
#include "screens/PauseUIManager.h"

#include "support/GameFrame.h"
#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using Quillfen::Content::AttractMode;
using Quillfen::Content::SessionScreens;
using Screen = SessionScreens::Screen;

using Testing::Display::FRAME;

// One stored result, so that the board has something to show.
struct ScratchData : Testing::ScratchGameData {
    ScratchData() : ScratchGameData("attract") { StoreScores({300}); }
    // Returns the raw content of the file, read in binary mode so that two calls compare byte for
    // byte. A missing file gives an empty string rather than a failure, so a test has to check
    // that the first reading isn't empty before an unchanged one means anything.
    std::string HighScoreBytes() const {
        std::ifstream file(std::filesystem::path(Quillfen::Constants::DATA_PATH()) /
                               Quillfen::Constants::HIGHSCORES_FILE_NAME,
                           std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
};

// Someone at the machine: every `interval` seconds one event, else nothing.
struct Person : Engine::InputSource {
    float interval = 0.0f; // 0: never
    Engine::InputEvent event;
    float since = 0.0f;
    // One-shot: the next poll sends the event and clears this, so a test sets it again for another
    // press.
    bool pressNow = false;
    int64_t eventsGiven = 0;

    // Sends at most one event a poll, and the count restarts from zero instead of carrying the
    // excess over: at an interval of 10 the event goes out with the first poll that brings the
    // count to 10 or more.
    void Poll(Engine::InputState& state, float unscaledDelta) override {
        since += unscaledDelta;
        // Without the check for a positive interval, 0 would send an event with each poll instead
        // of none.
        if (pressNow || (interval > 0.0f && since >= interval)) {
            state.events.Push(event);
            ++eventsGiven;
            since = 0.0f;
            pressNow = false;
        }
    }
};

Engine::InputEvent EventOf(Engine::InputEventType type, float value = 0.0f) {
    Engine::InputEvent event;
    event.type = type;
    event.key = Engine::Key::Space;
    event.padAxis = Engine::PadAxis::LeftX;
    event.value = value;
    event.position = {400.0f, 300.0f};
    return event;
}

// The order of the members matters: the result is stored before the game boots, and the data and
// the host outlive the game that uses them.
struct Menu {
    ScratchData data;
    Engine::HeadlessHost host;
    Quillfen::Content::RecordedGame game{host, {.seed = 5, .mute = true, .firstScene = "MainMenu"}};

    // Cuts the time down to whole frames, so a run may end just short of the seconds asked for;
    // the tests leave a second or more around the limits they check.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) game.Tick(FRAME);
    }
    const std::string& SceneName() { return game.World().ActiveScene().name; }
};

// The game polls the attract mode and not the person, whose events reach the game only through it;
// that lets the mode hold back the touch that ends a demo.
struct IdleMenu : Menu {
    Person person;
    AttractMode attract{game.World(), person, 5};
    IdleMenu() { game.SetInputSource(&attract); }
};

} // namespace

TEST(AttractMode, HalfAMinuteUntouchedStartsADemoThatTheFirstTouchEnds) {
    IdleMenu menu;
    const std::string scoresBefore = menu.data.HighScoreBytes();
    ASSERT_FALSE(scoresBefore.empty());

    menu.Run(AttractMode::IDLE_SECONDS - 1.0f);
    EXPECT_FALSE(menu.attract.InDemo());
    EXPECT_EQ(SessionScreens::Read(menu.game.World()), Screen::Menu);

    menu.Run(12.0f);
    ASSERT_TRUE(menu.attract.InDemo());
    ASSERT_EQ(menu.SceneName(), "Game");
    Engine::SceneObject* craft = Quillfen::Content::GameScene::FindCraft(menu.game.World());
    ASSERT_NE(craft, nullptr);
    const Engine::Vector2 start = craft->GetTransform().Position();
    menu.Run(5.0f);
    const Engine::Vector2 moved = craft->GetTransform().Position() - start;
    // The squared distance is compared with 1, so no root is needed: a move of (0.8, 0.7) gives
    // 0.64 + 0.49 = 1.13 and passes.
    EXPECT_GT(moved.x * moved.x + moved.y * moved.y, 1.0f) << "the bot flies the craft";
    EXPECT_EQ(menu.person.eventsGiven, 0);

    menu.person.event = EventOf(Engine::InputEventType::KeyDown);
    menu.person.pressNow = true;
    // The game leaves as its menu button leaves it: a long fade to black.
    menu.Run(12.0f);
    EXPECT_FALSE(menu.attract.InDemo());
    EXPECT_EQ(menu.SceneName(), "MainMenu");
    EXPECT_EQ(menu.attract.DemosStarted(), 1);
    EXPECT_EQ(menu.game.Report().menuVisits, 2);
    EXPECT_EQ(menu.data.HighScoreBytes(), scoresBefore);

    menu.Run(AttractMode::IDLE_SECONDS + 5.0f);
    EXPECT_EQ(menu.attract.DemosStarted(), 2) << "left alone again, the menu plays again";
}

// Looks through the living roots of the active scene and stops at the first paused manager. A
// scene without one also gives false, so the answer means little unless a game is known to be
// running.
bool GameIsPaused(Engine::Runtime& world) {
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (auto* pause =
                root->IsAlive() ? root->GetComponentInChildren<Quillfen::PauseUIManager>(true) : nullptr)
            if (pause->IsPaused()) return true;
    return false;
}

TEST(AttractMode, AnyKindOfPlayerInputOrAFocusLossEndsTheDemoAndPausesNothing) {
    struct Case {
        const char* what;
        Engine::InputEvent event;
    };
    Engine::InputEvent escape = EventOf(Engine::InputEventType::KeyDown);
    escape.key = Engine::Key::Escape;
    Engine::InputEvent start = EventOf(Engine::InputEventType::PadButtonDown);
    start.padButton = Engine::PadButton::Start;
    const Case cases[] = {
        {"Escape", escape},
        {"a pad's start button", start},
        {"a click", EventOf(Engine::InputEventType::PointerDown)},
        {"the window losing focus", EventOf(Engine::InputEventType::FocusLost)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdleMenu menu;
        menu.Run(AttractMode::IDLE_SECONDS + 12.0f);
        // Proves that the demo is on show before the event comes; from the menu the check for a
        // pause would pass for nothing.
        ASSERT_EQ(SessionScreens::Read(menu.game.World()), Screen::Tutorial);
        menu.person.event = c.event;
        menu.person.pressNow = true;
        menu.Run(0.5f);
        EXPECT_FALSE(GameIsPaused(menu.game.World())) << "the event that ends the demo reaches no screen";
        menu.Run(12.0f);
        EXPECT_EQ(menu.SceneName(), "MainMenu");
        EXPECT_FALSE(menu.attract.InDemo());
    }
}

TEST(AttractMode, AnUnwatchedDemoScoresButKeepsNothing) {
    IdleMenu menu;
    const std::string scoresBefore = menu.data.HighScoreBytes();
    int bestDemoScore = 0;
    // The 40 seconds on top have to cover the way back to the menu and the second idle wait, as
    // the loop ends when the second demo starts.
    const int frameLimit =
        static_cast<int>((AttractMode::IDLE_SECONDS + AttractMode::LONGEST_DEMO_SECONDS + 40.0f) / FRAME);
    for (int frame = 0; frame < frameLimit && menu.attract.DemosStarted() < 2; ++frame) {
        menu.game.Tick(FRAME);
        for (Engine::SceneObject* root : menu.game.World().ActiveScene().roots)
            if (auto* scoring =
                    root->IsAlive() ? root->GetComponent<Quillfen::GameScoreManager>() : nullptr) {
                EXPECT_FALSE(scoring->SavesScore());
                // Kept at its highest while the demo runs, because the score goes with its scene
                // when the menu returns.
                bestDemoScore = std::max(bestDemoScore, scoring->Score());
            }
    }
    EXPECT_EQ(menu.attract.DemosStarted(), 2) << "the first demo ended by itself and the menu played again";
    EXPECT_GT(bestDemoScore, 0);
    EXPECT_EQ(menu.data.HighScoreBytes(), scoresBefore);
    Engine::SettingsStore::Reload();
    EXPECT_FALSE(Engine::SettingsStore::HasKey(Quillfen::Constants::FIRST_RUN_KEY))
        << "the player's first game is still to come";
}

TEST(AttractMode, OnlyWhatAPlayerDoesKeepsTheMenuAwake) {
    struct Case {
        const char* what;
        Engine::InputEvent event;
        float interval;
        bool demo;
    };
    // The three player inputs come at shorter intervals than the idle half minute, so they must
    // restart the wait: a stick pushed at 25 seconds leaves 11 idle seconds when the run ends at
    // 36. The last two come far more often and still must not count.
    const Case cases[] = {
        {"a mouse move now and then", EventOf(Engine::InputEventType::PointerMove), 10.0f, false},
        {"a touch now and then", EventOf(Engine::InputEventType::TouchDown), 20.0f, false},
        {"a pad's stick pushed", EventOf(Engine::InputEventType::PadAxisMoved, 0.8f), 25.0f, false},
        {"a resting pad's noise", EventOf(Engine::InputEventType::PadAxisMoved, 0.05f), 0.5f, true},
        {"the window gaining focus", EventOf(Engine::InputEventType::FocusGained), 5.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdleMenu menu;
        menu.person.event = c.event;
        menu.person.interval = c.interval;
        menu.Run(AttractMode::IDLE_SECONDS + 6.0f);
        EXPECT_EQ(menu.attract.DemosStarted(), c.demo ? 1 : 0);
        EXPECT_EQ(menu.SceneName(), c.demo ? "Game" : "MainMenu");
    }
}

// The bot's clicks count as a player's input, so the wait starts over before it ends; the game
// scene at the end is the one the bot opened itself.
TEST(AttractMode, ABotSessionNeverSeesADemo) {
    Menu menu;
    Quillfen::Content::SessionBot bot{
        menu.game.World(), {.seed = 5, .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f}};
    AttractMode attract{menu.game.World(), bot, 5};
    menu.game.SetInputSource(&attract);
    menu.Run(2.0f * AttractMode::IDLE_SECONDS);
    EXPECT_EQ(attract.DemosStarted(), 0);
    EXPECT_EQ(menu.SceneName(), "Game");
    EXPECT_EQ(menu.game.Report().boardOpened, 1) << "the bot's clicks went through";
}

TEST(AttractMode, ARecordedDemoTakesTheBotsPlaceWhenThereIsOne) {
    for (const bool recorded : {true, false}) {
        Menu menu;
        Person person;
        int asked = 0;
        // The callback is asked when the idle wait is over: true means that a recorded demo has
        // been taken care of, false sends the mode on to the bot's demo.
        AttractMode attract(menu.game.World(), person, 5, [&asked, recorded] {
            ++asked;
            return recorded;
        });
        menu.game.SetInputSource(&attract);
        menu.Run(AttractMode::IDLE_SECONDS + 2.0f);
        EXPECT_EQ(asked, 1) << recorded;
        EXPECT_EQ(attract.RecordedDemosStarted(), recorded ? 1 : 0);
        EXPECT_EQ(attract.DemosStarted(), recorded ? 0 : 1);
        EXPECT_EQ(attract.InDemo(), !recorded) << "the menu stays while the replay is shown elsewhere";
        if (recorded) {
            EXPECT_EQ(SessionScreens::Read(menu.game.World()), Screen::Menu);
            menu.Run(AttractMode::IDLE_SECONDS);
            EXPECT_EQ(asked, 2) << "the menu asks again after the next idle half minute";
        }
        // The mode is destroyed before the menu that holds the game, so the game lets go of it
        // first.
        menu.game.SetInputSource(nullptr);
    }
}
