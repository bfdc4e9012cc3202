// The menu's buttons answer the events SDL gives the window, as the SDL
// backend translates them: mouse, finger, keyboard and game controller.

#include "UiTestSupport.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Two buttons stacked one above the other, each with a click counter under the same index. Index 0
// is the upper one, as a positive canvas offset goes up while screen pixels count down.
struct SdlMenu : Testing::UiWorld {
    Engine::Button* buttons[2] = {};
    int clicks[2] = {};

    SdlMenu() : UiWorld(1280, 720) {
        for (int i = 0; i < 2; ++i) {
            // 300x100 units at scale 2/3: 200x66 screen pixels, centred at (640, 310) and (640, 410).
            Engine::RectLayout* layout =
                Element("button", {0.5f, 0.5f}, {300, 100}, nullptr, {0, i == 0 ? 75.0f : -75.0f});
            layout->Object().AddComponent<Engine::UiImage>();
            buttons[i] = layout->Object().AddComponent<Engine::Button>();
            // The handler keeps a pointer to this menu, so the menu must stay where it was built
            // for as long as its buttons can be clicked.
            buttons[i]->OnClick.Subscribe([this, i] { ++clicks[i]; });
        }
        Frame();
    }

    // Puts the events of one call into the same frame, in the order given, then empties the list
    // so that the next call starts with its own events alone. A press and release that should fall
    // in different frames need two calls.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            Engine::SdlEventTranslator::Translate(e, world.GetScreen(), world.Input().events);
        RunFrames(1);
        world.Input().events.Clear();
    }
};

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x; // normalised to the window
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDownEvent(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST(UiSdlEvents, MouseFingerKeysAndPadClickTheButtons) {
    SdlMenu menu;
    // The upper button covers about 540 to 740 across and 277 to 343 down, so a release at (700,
    // 320) is still on it and one at (800, 310) is not.
    menu.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 700, 310), Mouse(SDL_MOUSEBUTTONUP, 700, 320)});
    EXPECT_EQ(menu.clicks[0], 1);
    menu.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 700, 310), Mouse(SDL_MOUSEBUTTONUP, 800, 310)});
    EXPECT_EQ(menu.clicks[0], 1) << "released outside";

    // On the 1280x720 window this is (640, 410), the lower button's centre. The lift one frame
    // later, at about (666, 415), is still inside, so a small slide keeps the tap.
    menu.Feed({Finger(SDL_FINGERDOWN, 4, 0.5f, 410.0f / 720.0f)});
    menu.Feed({Finger(SDL_FINGERUP, 4, 0.52f, 415.0f / 720.0f)});
    EXPECT_EQ(menu.clicks[1], 1);

    // Without a focus to start from, two Down presses and Return in one frame must end on the
    // lower button, so each event has to act on the focus the one before it left.
    menu.Ui().Navigation().SetFocus(nullptr);
    menu.Feed({KeyDownEvent(SDL_SCANCODE_DOWN), KeyDownEvent(SDL_SCANCODE_DOWN),
               KeyDownEvent(SDL_SCANCODE_RETURN)});
    EXPECT_EQ(menu.clicks[1], 2);
    // The focus is still on the lower button from the keys, so one step up leads to the upper one.
    menu.Feed({Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), Pad(SDL_CONTROLLER_BUTTON_A)});
    EXPECT_EQ(menu.clicks[0], 2);
}

} // namespace
