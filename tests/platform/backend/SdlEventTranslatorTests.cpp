/*
 * Hands hand-built SDL events to SdlEventTranslator and checks the InputEvent that comes out,
 * without a window or a real device. Translate appends to the InputEvents it is given and returns
 * whether the event was passed on, so the tests check both the result and the number of events.
 * KeyFromScancode and AxisValue are also checked on their own with tables of values. A Screen goes
 * in with each event because touch positions need the window's size.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::InputEvent;
using Engine::InputEvents;
using Engine::InputEventType;
using Engine::Key;
using Engine::SdlEventTranslator;

// Fills in the scancode but not the key symbol, which depends on the keyboard layout, so the tests
// using it pass only if translation goes by scancode.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// A scancode names a place on the keyboard, not the letter printed there: on a French AZERTY
// layout SDL_SCANCODE_A is the key marked Q. Movement keys therefore stay under the same fingers.
// Both Enter keys become one Key, and keys without a counterpart become Unknown.
TEST(SdlEventTranslatorTest, KeysAreReadByPosition) {
    const struct {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},           {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},         {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_F13, Key::Unknown},   {SDL_SCANCODE_KP_5, Key::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        EXPECT_EQ(SdlEventTranslator::KeyFromScancode(c.code), c.key);
    }
}

TEST(SdlEventTranslatorTest, KeyEventsCarryModifiersAndRepeat) {
    InputEvents out;
    // Left Shift and right Ctrl go in, plain MOD_SHIFT and MOD_CTRL come out: the side is dropped
    // for modifiers. The empty braces pass a default Screen, which key events have no use for.
    EXPECT_TRUE(SdlEventTranslator::Translate(
        KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, KMOD_LSHIFT | KMOD_RCTRL, 1), {}, out));
    EXPECT_TRUE(SdlEventTranslator::Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D, KMOD_RALT), {}, out));
    // Keys the game has no name for are not passed on.
    EXPECT_FALSE(SdlEventTranslator::Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F20), {}, out));
    // Three events went in. The refused F20 must add nothing, not even an event with an Unknown
    // key.
    ASSERT_EQ(out.Size(), 2u);
    EXPECT_EQ(out.All()[0].type, InputEventType::KeyDown);
    EXPECT_EQ(out.All()[0].key, Key::D);
    EXPECT_EQ(out.All()[0].modifiers, Engine::MOD_SHIFT | Engine::MOD_CTRL);
    EXPECT_TRUE(out.All()[0].repeat);
    EXPECT_EQ(out.All()[1].type, InputEventType::KeyUp);
    EXPECT_EQ(out.All()[1].modifiers, Engine::MOD_ALT);
    EXPECT_FALSE(out.All()[1].repeat);
}

// Raw values are divided by 32767, so 16384 gives about 0.50002. The raw range reaches one further
// on the negative side, and -32768 / 32767 would be slightly below -1, so the result is held at
// -1. Triggers rest at 0, and a stray -200 becomes 0.
TEST(SdlEventTranslatorTest, AxesAreNormalisedAndTriggersNeverNegative) {
    const struct {
        SDL_GameControllerAxis axis;
        int16_t raw;
        float expected;
    } cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 16384, 16384.0f / 32767.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -200, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " raw " << c.raw);
        EXPECT_FLOAT_EQ(SdlEventTranslator::AxisValue(c.axis, c.raw), c.expected);
    }
}

// One row of the table: make builds the SDL event, translated says whether it should be passed on,
// and check looks at the result. Rows that expect the event to be dropped leave check null.
struct EventCase {
    const char* name;
    std::function<SDL_Event()> make;
    bool translated;
    std::function<void(const InputEvent&)> check;
};

TEST(SdlEventTranslatorTest, DevicesAndWindowEventsBecomeTheEnginesEvents) {
    // The finger cases rely on this size: SDL gives touches as fractions of the window, so (0.25,
    // 0.5) becomes (320, 360). Mouse positions already come in window coordinates and are not
    // scaled.
    Engine::Screen screen;
    screen.width = 1280;
    screen.height = 720;
    const EventCase cases[] = {
        {"mouse motion in window coordinates",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             e.motion.x = 300;
             e.motion.y = 40;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PointerMove);
             EXPECT_FLOAT_EQ(e.position.x, 300.0f);
             EXPECT_FLOAT_EQ(e.position.y, 40.0f);
         }},
        {"right button",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             e.button.button = SDL_BUTTON_RIGHT;
             e.button.x = 5;
             e.button.y = 6;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PointerDown);
             // SDL_BUTTON_RIGHT is 3, and the engine's event carries SDL's number unchanged.
             EXPECT_EQ(e.button, 3);
             EXPECT_FLOAT_EQ(e.position.y, 6.0f);
         }},
        {"a mouse event made up from a touch is dropped",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             // SDL can send a mouse event as well as the finger event for one touch, and marks the
             // former with this id. Passing on both would make one tap count twice.
             e.button.which = SDL_TOUCH_MOUSEID;
             e.button.button = SDL_BUTTON_LEFT;
             return e;
         },
         false, nullptr},
        {"a flipped wheel turns the other way",
         [] {
             SDL_Event e{};
             e.type = SDL_MOUSEWHEEL;
             // The fractional amount has to survive, as smooth wheels and touchpads send less than
             // a whole notch. The flipped direction then reverses the sign, so 1.5 arrives as
             // -1.5.
             e.wheel.preciseY = 1.5f;
             e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
             e.wheel.mouseX = 10;
             e.wheel.mouseY = 20;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PointerWheel);
             EXPECT_FLOAT_EQ(e.value, -1.5f);
             EXPECT_FLOAT_EQ(e.position.x, 10.0f);
         }},
        {"a finger lands, normalised to window coordinates",
         [] {
             SDL_Event e{};
             e.type = SDL_FINGERDOWN;
             e.tfinger.fingerId = 77;
             e.tfinger.x = 0.25f;
             e.tfinger.y = 0.5f;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::TouchDown);
             EXPECT_EQ(e.id, 77);
             EXPECT_FLOAT_EQ(e.position.x, 320.0f);
             EXPECT_FLOAT_EQ(e.position.y, 360.0f);
         }},
        {"finger up",
         [] {
             SDL_Event e{};
             e.type = SDL_FINGERUP;
             e.tfinger.fingerId = 3;
             // The far edge maps to the full width, 1280, which is one past the last pixel column.
             // Code that uses a touch position as a pixel index has to allow for that.
             e.tfinger.x = 1.0f;
             e.tfinger.y = 1.0f;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::TouchUp);
             EXPECT_FLOAT_EQ(e.position.x, 1280.0f);
         }},
        {"pad button",
         [] {
             SDL_Event e{};
             e.type = SDL_CONTROLLERBUTTONDOWN;
             // The controller's instance id, which comes out as the event's id and tells several
             // pads apart.
             e.cbutton.which = 4;
             e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PadButtonDown);
             EXPECT_EQ(e.id, 4);
             EXPECT_EQ(e.padButton, Engine::PadButton::DpadLeft);
         }},
        {"a pad button the game has no name for",
         [] {
             SDL_Event e{};
             e.type = SDL_CONTROLLERBUTTONDOWN;
             // The paddles have no PadButton, so the event is dropped as a whole, like the unnamed
             // keys above.
             e.cbutton.button = SDL_CONTROLLER_BUTTON_PADDLE1;
             return e;
         },
         false, nullptr},
        {"pad axis keeps the device's y down",
         [] {
             SDL_Event e{};
             e.type = SDL_CONTROLLERAXISMOTION;
             e.caxis.which = 2;
             e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
             // SDL's stick values grow downwards. Full down stays +1 here, so code that wants up
             // to be positive has to turn the sign itself.
             e.caxis.value = 32767;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PadAxisMoved);
             EXPECT_EQ(e.padAxis, Engine::PadAxis::RightY);
             EXPECT_FLOAT_EQ(e.value, 1.0f);
         }},
        {"pad removed carries the instance id",
         [] {
             SDL_Event e{};
             e.type = SDL_CONTROLLERDEVICEREMOVED;
             // In a removal event SDL puts the instance id here, the same number the button and
             // axis events carry, so the pad's state can be found by it. In an added event the
             // field is a device index instead.
             e.cdevice.which = 9;
             return e;
         },
         true,
         [](const InputEvent& e) {
             EXPECT_EQ(e.type, InputEventType::PadRemoved);
             EXPECT_EQ(e.id, 9);
         }},
        {"focus lost",
         [] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
             return e;
         },
         true, [](const InputEvent& e) { EXPECT_EQ(e.type, InputEventType::FocusLost); }},
        {"size changed",
         [] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             // SDL sends this one for every change of size, whether the user or the program made
             // it, so it is the one that is translated.
             e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
             return e;
         },
         true, [](const InputEvent& e) { EXPECT_EQ(e.type, InputEventType::Resized); }},
        {"resized is the same change said twice",
         [] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             // Follows SIZE_CHANGED when the change came from outside the program. Passing it on
             // too would report one resize twice.
             e.window.event = SDL_WINDOWEVENT_RESIZED;
             return e;
         },
         false, nullptr},
        {"quit",
         [] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         },
         true, [](const InputEvent& e) { EXPECT_EQ(e.type, InputEventType::QuitRequested); }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the size checked below counts only what this one event produced.
        InputEvents out;
        EXPECT_EQ(SdlEventTranslator::Translate(c.make(), screen, out), c.translated);
        // An ASSERT, not an EXPECT, because the next line reads the first element and must not run
        // on an empty list.
        ASSERT_EQ(out.Size(), c.translated ? 1u : 0u);
        if (c.check) c.check(out.All()[0]);
    }
}

} // namespace
