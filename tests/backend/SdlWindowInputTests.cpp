/*
 * Tests the SDL window, the device input and the gamepads together, from SDL events to the game's
 * stick values. A fixture opens a window, and each round of its pump clears the old events,
 * collects new ones and lets the devices turn them into stick directions. The tests cover keys,
 * mouse, fingers, focus, full screen, quitting and a virtual pad. The last test works without a
 * window and checks that controller mappings are read from a file in a given folder.
 */
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/DeviceInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

// Events go into SDL's own queue (SDL_PushEvent, a virtual joystick) and come
// out of the window's pump, through the devices, as stick values. SDL's
// offscreen driver gives a window and a GL context without a display; the
// window tests skip, saying why, where even that cannot be had.

namespace {

using Engine::DeviceInput;
using Engine::InputDevice;
using Engine::InputEventType;
using Engine::SdlWindow;
using Engine::Stick;
using Engine::Vector2;

// For values that should be exact but for rounding; touch and pad tests use wider margins, as
// their input goes through scaled or integer values.
constexpr float TOLERANCE = 1e-4f;

// Sets the key state to match the event type, as SDL does for real keys. The event starts zeroed,
// so the repeat flag is off.
SDL_Event SdlKeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The window and the devices are made anew for each test, so held keys, the last device used and
// full screen don't carry over.
struct SdlWindowTest : ::testing::Test {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<DeviceInput> input;
    Engine::InputState state;

    void SetUp() override {
        // A display may be there or not; the offscreen driver needs none
        // (an SDL_VIDEODRIVER already set, an Xvfb display for one, wins).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = SdlWindow::Open({}, error);
        // The skip returns from SetUp, so the input stays null; the test body is not run in that
        // case.
        if (!window) GTEST_SKIP() << "No window with a GL context can be opened here: " << error;
        input = std::make_unique<DeviceInput>(window->GetScreen());
        Pump(); // what SDL says about the new window
    }

    // A failed assertion here returns from this helper only: the test is marked as failed but goes
    // on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    bool Pump() {
        // The list is cleared before the pump and not after it, so Count sees the events of
        // exactly the latest round. The poll comes last because it reads the events the pump has
        // just added.
        state.events.Clear();
        const bool running = window->PumpEvents(state.events);
        input->Poll(state, 1.0f / 60.0f);
        return running;
    }
    int Count(InputEventType type) const {
        int n = 0;
        for (const auto& e : state.events)
            if (e.type == type) ++n;
        return n;
    }
    Vector2 Left() const { return state.StickDirection(Stick::Left); }
    Vector2 Right() const { return state.StickDirection(Stick::Right); }
};

TEST_F(SdlWindowTest, TheScreenIsTheWindowInScreenCoordinatesAndPixels) {
    const Engine::Screen& screen = window->GetScreen();
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 720);
    // HiDPI doubles the drawable size; the offscreen driver has none, but never less.
    EXPECT_GE(screen.drawableWidth, screen.width);
    EXPECT_GE(screen.drawableHeight, screen.height);
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_FALSE(window->IsMinimized());
    EXPECT_FALSE(window->GlVersion().empty());
}

TEST_F(SdlWindowTest, KeysAndTheMouseDriveTheSticks) {
    // W and the left arrow belong to the same stick, one for up and one for left. Together they
    // give (-1, 1), scaled to length 1: about (-0.707, 0.707).
    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The window's centre is (640, 360), so the pointer is 100 to its right and level with it.
    // With no button held the aim gets only the turning magnitude.
    motion.motion.x = 640 + 100;
    motion.motion.y = 360;
    Push(motion);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Count(InputEventType::KeyDown), 2);
    EXPECT_NEAR(Left().x, -0.70710678f, TOLERANCE);
    EXPECT_NEAR(Left().y, 0.70710678f, TOLERANCE);
    EXPECT_NEAR(Right().x, DeviceInput::AIM_TURN_MAGNITUDE, TOLERANCE);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Straight above the centre. Window y grows downward and stick y upward, so the aim is +1, and
    // at full strength because the button is held.
    press.button.x = 640;
    press.button.y = 100;
    Push(press);
    // Letting go of the arrow leaves W alone, so the left stick goes from the diagonal to straight
    // up.
    Push(SdlKeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    ASSERT_TRUE(Pump());
    EXPECT_NEAR(Left().x, 0.0f, TOLERANCE);
    EXPECT_NEAR(Left().y, 1.0f, TOLERANCE);
    EXPECT_NEAR(Right().y, 1.0f, TOLERANCE);
    EXPECT_TRUE(state.pointerHeld);
    EXPECT_NEAR(state.pointer.y, 100.0f, TOLERANCE);
}

TEST_F(SdlWindowTest, AltEnterAndF11ToggleFullScreenWithoutReachingTheGame) {
    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    // The release is pushed too, since a key up without its key down must not reach the game
    // either.
    Push(SdlKeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT));
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(window->GetScreen().fullScreen);
    EXPECT_EQ(Count(InputEventType::KeyDown) + Count(InputEventType::KeyUp), 0);

    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
    Push(SdlKeyEvent(SDL_KEYUP, SDL_SCANCODE_F11));
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(window->GetScreen().fullScreen);
    EXPECT_EQ(Count(InputEventType::KeyDown) + Count(InputEventType::KeyUp), 0);
    // Full-screen did not change the size to come back to.
    EXPECT_EQ(window->WindowedBounds().width, 1280);
    EXPECT_EQ(window->WindowedBounds().height, 720);

    // Enter alone is a key like any other.
    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    Push(SdlKeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(window->GetScreen().fullScreen);
    EXPECT_EQ(Count(InputEventType::KeyDown), 1);
    EXPECT_EQ(Count(InputEventType::KeyUp), 1);
}

TEST_F(SdlWindowTest, FingersBecomeFloatingSticksInWindowCoordinates) {
    // The touch radius is a fraction of the window's height, 720 here.
    const float radius = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 11;
    // SDL gives finger positions as shares of the window: 0.25 * 1280 = 320 and 0.5 * 720 = 360,
    // the origin expected below.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    finger.type = SDL_FINGERMOTION;
    // Moves one radius to the right of the origin, which is full tilt. The sum is in window units
    // and is divided by the width to become a share again; the finger's id and y stay as set.
    finger.tfinger.x = (320.0f + radius) / 1280.0f;
    Push(finger);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(input->LastDevice(), InputDevice::Touch);
    const Engine::FloatingStick& stick = input->TouchStick(Stick::Left);
    EXPECT_TRUE(stick.visible);
    EXPECT_NEAR(stick.origin.x, 320.0f, 0.01f);
    EXPECT_NEAR(stick.origin.y, 360.0f, 0.01f);
    EXPECT_NEAR(Left().x, 1.0f, 1e-3f);

    finger.type = SDL_FINGERUP;
    Push(finger);
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(input->TouchStick(Stick::Left).visible);
    EXPECT_NEAR(Left().x, 0.0f, TOLERANCE);
}

TEST_F(SdlWindowTest, FocusLossReachesTheGameAndReleasesHeldKeys) {
    Push(SdlKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_S));
    ASSERT_TRUE(Pump());
    EXPECT_NEAR(Left().y, -1.0f, TOLERANCE);
    // No key up is pushed for S, so the stick can only come back to zero through the focus loss.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Count(InputEventType::FocusLost), 1);
    EXPECT_NEAR(Left().y, 0.0f, TOLERANCE);
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Count(InputEventType::FocusGained), 1);
    // Getting the focus back must not bring the old key press back.
    EXPECT_NEAR(Left().y, 0.0f, TOLERANCE);
}

TEST_F(SdlWindowTest, QuittingEndsThePumpForGood) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(Pump());
    EXPECT_EQ(Count(InputEventType::QuitRequested), 1);
    // Nothing new is in the queue, so this false comes from the quit the window remembers.
    EXPECT_FALSE(Pump());
}

TEST_F(SdlWindowTest, AVirtualPadIsPluggedMovedAndUnplugged) {
    // SDL holds back pad events while no window has focus, and an offscreen
    // window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Asks for all the controller axes, for buttons up to and including the last D-pad direction,
    // hence the + 1, and for no hats.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(Pump());
    ASSERT_EQ(Count(InputEventType::PadAdded), 1);
    // The event carries the pad's instance id, which SDL uses for an open stick. The index above
    // is only a device position and is needed again to detach it.
    int64_t id = -1;
    for (const auto& e : state.events)
        if (e.type == InputEventType::PadAdded) id = e.id;
    EXPECT_EQ(window->Gamepads().OpenCount(), 1);
    EXPECT_TRUE(window->Gamepads().IsOpen(static_cast<SDL_JoystickID>(id)));
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(static_cast<SDL_JoystickID>(id));
    ASSERT_NE(stick, nullptr);

    // Inside the dead zone: the pad is there but does not take the sticks.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(input->LastDevice(), InputDevice::KeyboardMouse);

    // Full tilt up-right on the left stick, right stick pulled toward the player.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick y grows downward, so the lowest value is up and turns into +y. Both axes at full
    // tilt are scaled to length 1, giving 0.707 each.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    ASSERT_TRUE(Pump());
    // At least three, because three axes have changed since the last pump.
    EXPECT_GE(Count(InputEventType::PadAxisMoved), 3);
    EXPECT_EQ(input->LastDevice(), InputDevice::Gamepad);
    EXPECT_FALSE(input->CursorVisible());
    EXPECT_NEAR(Left().x, 0.70710678f, 1e-3f);
    EXPECT_NEAR(Left().y, 0.70710678f, 1e-3f);
    EXPECT_NEAR(Right().x, 0.0f, TOLERANCE);
    EXPECT_NEAR(Right().y, -1.0f, 1e-3f);

    // The D-pad moves the craft too.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Count(InputEventType::PadButtonDown), 1);
    EXPECT_NEAR(Left().x, 0.0f, TOLERANCE);
    EXPECT_NEAR(Left().y, -1.0f, TOLERANCE);

    // The D-pad button is still down and the right stick still pulled when the pad goes. Both
    // sticks must drop to zero anyway, or the craft would keep moving and aiming.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Count(InputEventType::PadRemoved), 1);
    EXPECT_EQ(window->Gamepads().OpenCount(), 0);
    EXPECT_EQ(input->LastDevice(), InputDevice::KeyboardMouse);
    EXPECT_NEAR(Left().y, 0.0f, TOLERANCE);
    EXPECT_NEAR(Right().y, 0.0f, TOLERANCE);
}

// Needs no display: the controller subsystem runs without video.
TEST(SdlGamepadsTest, APlayersMappingFileIsReadFromTheDataFolder) {
    // The seed and the process id make the folder's name differ between runs that share the
    // temporary folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillfen-pads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(folder);
    // Written into the file and used again for the lookup, so the two have to stay the same
    // string.
    const char* guid = "03000000ad0b0000efbe000000000000";
    {
        std::FILE* file = std::fopen((folder / Engine::SdlGamepads::MAPPINGS_FILE).string().c_str(), "w");
        ASSERT_NE(file, nullptr);
        // SDL passes over mappings meant for another platform, so the line names the one the test
        // runs on. The first line is a comment and must not be counted as a mapping.
        std::fprintf(
            file,
            "# a pad SDL does not know\n%s,Quillfen Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:%s,\n",
            guid, SDL_GetPlatform());
        // Closing writes the buffered text out, which has to happen before the pads read the file.
        std::fclose(file);
    }
    {
        Engine::SdlGamepads pads;
        std::string error;
        ASSERT_TRUE(pads.Start(folder.string(), error)) << error;
        EXPECT_EQ(pads.MappingsAdded(), 1);
        // SDL returns a newly allocated string, or null for an unknown pad. It is therefore
        // checked before it is made into a std::string, and freed with SDL_free.
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        ASSERT_NE(mapping, nullptr);
        EXPECT_NE(std::string(mapping).find("Quillfen Test Pad"), std::string::npos);
        SDL_free(mapping);
    }
    {
        // A folder without the file is no error.
        std::filesystem::remove(folder / Engine::SdlGamepads::MAPPINGS_FILE);
        // The first pads object is gone by now, as its block has ended, so this is a fresh start
        // with an empty folder.
        Engine::SdlGamepads pads;
        std::string error;
        EXPECT_TRUE(pads.Start(folder.string(), error)) << error;
        EXPECT_EQ(pads.MappingsAdded(), 0);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
