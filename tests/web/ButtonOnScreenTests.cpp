// Where the page says a button is, in a headless boot of the real main menu:
// a finger that lands inside the box presses the button, one just outside
// it does not.

#include "app/web/ButtonOnScreen.h"
#include "content/GameBoot.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Quillfen::App::ButtonOnScreen;
using Quillfen::App::ScreenBox;
using Quillfen::Content::SessionScreens;

constexpr float FRAME = 1.0f / 60.0f;

// One tap, when asked for, at a point of the screen.
class Finger : public Engine::InputSource {
public:
    void TapAt(Engine::Vector2 at) { _tap = at; }

    // Down and up go out in one poll with the same id, so they make a complete tap within a frame.
    // Clearing the point makes each request count once; otherwise every later frame would tap
    // again.
    void Poll(Engine::InputState& state, float) override {
        if (!_tap) return;
        Engine::InputEvent event;
        event.id = 1;
        event.position = *_tap;
        event.type = Engine::InputEventType::TouchDown;
        state.events.Push(event);
        event.type = Engine::InputEventType::TouchUp;
        state.events.Push(event);
        _tap.reset();
    }

private:
    std::optional<Engine::Vector2> _tap;
};

struct NoSavedData : Testing::ScratchGameData {
    NoSavedData() : ScratchGameData("button-box") {}
};

// An upright phone's main menu, run until its start button takes presses.
struct Menu {
    // Declared first so that it is there before the game boots and outlives it. Having no saved
    // scores is also what keeps the high-score button hidden.
    NoSavedData data;
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 3, .mute = true, .firstScene = "MainMenu"}};
    Finger finger;
    std::optional<ScreenBox> start;

    Menu() {
        host.Headless().Resize(412, 915);
        // The game is given the address of this member, so a Menu must stay where it was built.
        game.SetInputSource(&finger);
        // Gives up after 600 frames, 10 seconds of game time. The box is asked for only while the
        // menu screen shows, and start stays empty if the button never takes presses, so tests
        // check it before reading it.
        for (int frame = 0; frame < 600 && !start; ++frame) {
            game.Tick(FRAME);
            if (SessionScreens::Read(game.World()) == SessionScreens::Screen::Menu)
                start = ButtonOnScreen(game.World(), "Start");
        }
    }

    // A press is known by its effect, the Game scene becoming active. A miss is known only by
    // waiting out all 360 frames, 6 seconds of game time.
    bool TapLoadsTheGame(Engine::Vector2 at) {
        finger.TapAt(at);
        for (int frame = 0; frame < 360; ++frame) {
            game.Tick(FRAME);
            if (game.World().ActiveScene().name == "Game") return true;
        }
        return false;
    }
};

TEST(ButtonOnScreen, TheMenusStartButtonIsOnTheScreenAndHiddenButtonsAreNot) {
    Menu menu;
    ASSERT_TRUE(menu.start) << "the start button never took presses";
    const ScreenBox box = *menu.start;
    const Engine::Screen& screen = menu.game.World().GetScreen();
    EXPECT_GT(box.width, 10.0f);
    EXPECT_GT(box.height, 10.0f);
    EXPECT_GE(box.x, 0.0f);
    EXPECT_GE(box.y, 0.0f);
    EXPECT_LE(box.x + box.width, static_cast<float>(screen.width));
    EXPECT_LE(box.y + box.height, static_cast<float>(screen.height));
    EXPECT_FALSE(ButtonOnScreen(menu.game.World(), "HighScores"))
        << "no scores: the board's button is hidden";
    EXPECT_FALSE(ButtonOnScreen(menu.game.World(), "NoSuchButton"));
    EXPECT_FALSE(ButtonOnScreen(menu.game.World(), "Buttons")) << "a layout is not a button";
}

TEST(ButtonOnScreen, AFingerInsideTheBoxPressesTheButtonAndOneOutsideDoesNot) {
    const struct {
        const char* where;
        float fromLeft, fromTop; // shares of the box; outside it below 0 or above 1
        bool presses;
    } cases[] = {
        {"middle", 0.5f, 0.5f, true},
        {"near the top-left corner", 0.05f, 0.1f, true},
        {"near the bottom-right corner", 0.95f, 0.9f, true},
        {"above the top edge", 0.5f, -0.3f, false},
        {"left of the left edge", -0.1f, 0.5f, false},
        {"right of the right edge", 1.1f, 0.5f, false},
    };
    // Each case boots its own menu, because a tap that lands leaves the main menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Menu menu;
        ASSERT_TRUE(menu.start);
        const ScreenBox& box = *menu.start;
        // For a box at x = 100 that is 200 wide, a share of 0.05 gives 110, just inside, and -0.1
        // gives 80, which is 20 to the left of it. The y axis runs downwards, so a negative share
        // from the top lies above the box.
        const Engine::Vector2 at{box.x + c.fromLeft * box.width, box.y + c.fromTop * box.height};
        EXPECT_EQ(menu.TapLoadsTheGame(at), c.presses);
    }
}

} // namespace
