/*
 * Feeds made-up keyboard, mouse, pad and touch events to DeviceInput and checks the two stick
 * directions it works out from them. Events go into the queue of an InputState, Poll reads them
 * together with the aim origin, and the result comes back in the same state. What is held lives in
 * the DeviceInput between polls, so tables of cases use a fresh one for each row, while tests of a
 * sequence share the fixture's. Screen positions have y pointing down and stick directions have y
 * pointing up, so many expected values change sign. The last test runs the same path through a
 * world with a camera and on-screen joysticks.
 */
#include "core/Constants.h"
#include "platform/input/AimOrigin.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Engine::DeviceInput;
using Engine::InputDevice;
using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Key;
using Engine::PadAxis;
using Engine::PadButton;
using Engine::Stick;
using Engine::Vector2;

constexpr float AXIS_TOLERANCE = 1e-4f;
// Each component of a unit vector at 45 degrees, the square root of one half.
constexpr float DIAGONAL = 0.70710678f;

InputEvent KeyEvent(Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = key;
    return e;
}
// Button 1 is the left one, which fires. Moves leave it at 0.
InputEvent Pointer(InputEventType type, Vector2 position, uint8_t button = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.button = button;
    return e;
}
// The finger number ties later moves and the lift to the finger that landed.
InputEvent Touch(InputEventType type, int64_t finger, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = position;
    return e;
}
InputEvent Axis(int64_t pad, PadAxis axis, float value) {
    InputEvent e;
    e.type = InputEventType::PadAxisMoved;
    e.id = pad;
    e.padAxis = axis;
    e.value = value;
    return e;
}
InputEvent PadButtonEvent(int64_t pad, PadButton button, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
    e.id = pad;
    e.padButton = button;
    return e;
}
InputEvent Simple(InputEventType type, int64_t id = 0) {
    InputEvent e;
    e.type = type;
    e.id = id;
    return e;
}

// A 1280x720 window and the devices reading it, one Poll per Frame.
struct DeviceInputTest : ::testing::Test {
    // Has to come before input, which is constructed from it. Input goes on reading it, so a test
    // may resize the screen later and see the effect in the next Poll.
    Engine::Screen screen;
    DeviceInput input{screen};
    Engine::InputState state;

    // Clears the queue first, or the events of the last frame would be read again. Keys and
    // fingers stay held without new events, so an empty Frame means that nothing changed.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        state.events.Clear();
        for (const InputEvent& e : events) state.events.Push(e);
        input.Poll(state, 1.0f / 60.0f);
    }
    Vector2 Left() const { return state.StickDirection(Stick::Left); }
    Vector2 Right() const { return state.StickDirection(Stick::Right); }
};

#define EXPECT_VEC(actual, ex, ey)                                                                           \
    do {                                                                                                     \
        const Vector2 v_ = (actual);                                                                         \
        EXPECT_NEAR(v_.x, (ex), AXIS_TOLERANCE);                                                             \
        EXPECT_NEAR(v_.y, (ey), AXIS_TOLERANCE);                                                             \
    } while (0)

// Compares squared lengths against the game's squared dead zone, which avoids a square root.
bool Fires(Vector2 aim) { return aim.SqrMagnitude() > Quillfen::Constants::SHOOT_DEADZONE_SQUARED; }
// A weaker test than Fires: a short aim turns the craft without shooting. A mouse with no button
// held gives just such an aim.
bool Turns(Vector2 aim) { return !Engine::ApproximatelyEqual(aim, Vector2::Zero()); }

struct KeyCase {
    const char* name;
    std::vector<Key> held;
    Vector2 expected;
};

// Each axis is the sum of its held directions, limited to one step, and the pair is then cut to
// unit length. W with D gives (1, 1) and so (0.707, 0.707), while A, D and W leave (0, 1) because
// x cancels before the length is taken.
TEST_F(DeviceInputTest, HeldKeysMoveTheLeftStick) {
    const KeyCase cases[] = {
        {"nothing", {}, {0, 0}},
        {"W", {Key::W}, {0, 1}},
        {"S", {Key::S}, {0, -1}},
        {"A", {Key::A}, {-1, 0}},
        {"D", {Key::D}, {1, 0}},
        {"arrows match letters", {Key::Up}, {0, 1}},
        {"left arrow", {Key::Left}, {-1, 0}},
        {"W and D is a unit diagonal", {Key::W, Key::D}, {DIAGONAL, DIAGONAL}},
        {"down and left arrows", {Key::Down, Key::Left}, {-DIAGONAL, -DIAGONAL}},
        {"mixed letter and arrow", {Key::S, Key::Right}, {DIAGONAL, -DIAGONAL}},
        {"opposites cancel", {Key::W, Key::S}, {0, 0}},
        {"all four cancel", {Key::W, Key::A, Key::S, Key::D}, {0, 0}},
        {"a cancelled axis leaves the other at full length", {Key::A, Key::D, Key::W}, {0, 1}},
        {"W with up is not faster", {Key::W, Key::Up}, {0, 1}},
        {"letter and opposite arrow cancel", {Key::A, Key::Right}, {0, 0}},
        {"other keys do nothing", {Key::Q, Key::Space}, {0, 0}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each row, since the keys of the row before are never released and would
        // still count as held.
        DeviceInput fresh{screen};
        state = {};
        state.events.Clear();
        for (Key k : c.held) state.events.Push(KeyEvent(k, true));
        fresh.Poll(state, 0.016f);
        EXPECT_VEC(Left(), c.expected.x, c.expected.y);
        EXPECT_VEC(Right(), 0, 0);
    }
}

TEST_F(DeviceInputTest, ReleasingAKeyLeavesTheOthersHeld) {
    Frame({KeyEvent(Key::W, true), KeyEvent(Key::D, true)});
    Frame({KeyEvent(Key::W, false)});
    // D alone is back at full length, not left at the 0.707 it had as part of the diagonal.
    EXPECT_VEC(Left(), 1, 0);
    // A held key's auto-repeat changes nothing.
    Frame({KeyEvent(Key::D, true)});
    EXPECT_VEC(Left(), 1, 0);
    Frame({KeyEvent(Key::D, false)});
    EXPECT_VEC(Left(), 0, 0);
}

// When setOrigin is false the origin is not passed on, and the aim is taken from the centre of the
// screen. The flag held says whether the left button is down, which decides the length of the
// expected aim.
struct AimCase {
    const char* name;
    bool setOrigin;
    Vector2 origin;
    Vector2 pointer;
    bool held;
    Vector2 expected;
};

// The aim is the direction from the origin to the pointer with y flipped, at length 1 while the
// button is held and AIM_TURN_MAGNITUDE otherwise. From (640, 360) to (540, 260) the offset is
// (-100, -100), which becomes (-100, 100) in world terms and (-0.707, 0.707) as a unit vector. How
// far away the pointer is plays no part: one pixel to the right gives (1, 0).
TEST_F(DeviceInputTest, TheMouseAimsFromTheCraftTowardThePointer) {
    const float TURN = DeviceInput::AIM_TURN_MAGNITUDE;
    const AimCase cases[] = {
        {"right of the craft", true, {640, 360}, {900, 360}, false, {TURN, 0}},
        {"screen y down is world down", true, {640, 360}, {640, 600}, false, {0, -TURN}},
        {"above, held", true, {640, 360}, {640, 10}, true, {0, 1}},
        {"up-left, held", true, {640, 360}, {540, 260}, true, {-DIAGONAL, DIAGONAL}},
        {"distance does not matter", true, {640, 360}, {641, 360}, true, {1, 0}},
        {"from a craft off centre", true, {100, 100}, {100, 300}, false, {0, -TURN}},
        {"screen centre without an origin", false, {}, {640, 100}, false, {0, TURN}},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInput fresh{screen};
        state = {};
        if (c.setOrigin) state.SetAimOrigin(c.origin);
        state.events.Push(Pointer(InputEventType::PointerMove, c.pointer));
        if (c.held) state.events.Push(Pointer(InputEventType::PointerDown, c.pointer, 1));
        fresh.Poll(state, 0.016f);
        EXPECT_VEC(Right(), c.expected.x, c.expected.y);
        // The craft turns towards the pointer whether or not the button is held; only firing
        // depends on the button.
        EXPECT_TRUE(Turns(Right()));
        EXPECT_EQ(Fires(Right()), c.held);
        EXPECT_EQ(state.pointerHeld, c.held);
        EXPECT_VEC(state.pointer, c.pointer.x, c.pointer.y);
    }
}

TEST_F(DeviceInputTest, OnlyTheLeftButtonFiresAndReleasingItStopsFiring) {
    state.SetAimOrigin({640, 360});
    Frame({Pointer(InputEventType::PointerMove, {800, 360})});
    // Button 3 goes down and is never released here, so the checks that follow also show that it
    // does not mix with button 1.
    Frame({Pointer(InputEventType::PointerDown, {800, 360}, 3)});
    EXPECT_FALSE(Fires(Right()));
    Frame({Pointer(InputEventType::PointerDown, {800, 360}, 1)});
    EXPECT_TRUE(Fires(Right()));
    Frame({Pointer(InputEventType::PointerUp, {800, 360}, 1)});
    EXPECT_FALSE(Fires(Right()));
    // Letting go shortens the aim but does not drop it, so the craft keeps facing the pointer.
    EXPECT_TRUE(Turns(Right()));
}

TEST_F(DeviceInputTest, TheAimFollowsTheCraftWhileThePointerRests) {
    state.SetAimOrigin({640, 360});
    Frame({Pointer(InputEventType::PointerMove, {700, 360})});
    EXPECT_GT(Right().x, 0.0f);
    // The craft flies past the resting pointer: the aim turns round.
    state.SetAimOrigin({800, 360});
    Frame();
    EXPECT_VEC(Right(), -DeviceInput::AIM_TURN_MAGNITUDE, 0);
    // Right on the craft there is no direction: the last one is kept.
    state.SetAimOrigin({700, 360});
    Frame({Pointer(InputEventType::PointerDown, {700, 360}, 1)});
    // The kept direction is the one to the left from the frame before, now at full length because
    // the button is down.
    EXPECT_VEC(Right(), -1, 0);
}

// Without a first pointer event there is no position to aim at. The default position must not be
// taken for one, or the craft would turn by itself at the start.
TEST_F(DeviceInputTest, AMouseNeverMovedLeavesTheAimReleased) {
    Frame({KeyEvent(Key::W, true)});
    EXPECT_VEC(Right(), 0, 0);
}

struct DeadZoneCase {
    const char* name;
    Vector2 raw; // as the pad reports it, y down
    Vector2 expected;
};

// The dead zone is measured on the length of the tilt and not on each axis, and what lies beyond
// it is stretched to run from 0 to 1. Halfway between the rim and full tilt therefore gives 0.5,
// and there is no jump at the rim. The length is capped at 1, so a corner of (1, 1) gives (0.707,
// -0.707) after the y flip.
TEST_F(DeviceInputTest, PadSticksHaveARadialDeadZoneRescaledFromZero) {
    const float DZ = DeviceInput::PAD_DEAD_ZONE;
    // The output for a raw tilt of 0.2, which is the length of (0.12, 0.16). Its direction is
    // (0.6, 0.8), hence the factors in that row.
    const float small = (0.2f - DZ) / (1.0f - DZ);
    const DeadZoneCase cases[] = {
        {"inside", {0.1f, 0.0f}, {0, 0}},
        {"on the rim", {DZ, 0.0f}, {0, 0}},
        {"both axes inside but the tilt outside", {0.12f, 0.16f}, {0.6f * small, -0.8f * small}},
        {"halfway out", {DZ + (1.0f - DZ) * 0.5f, 0.0f}, {0.5f, 0}},
        {"full tilt", {1.0f, 0.0f}, {1, 0}},
        {"pad up is world up", {0.0f, -1.0f}, {0, 1}},
        {"a diagonal keeps its direction", {0.6f, 0.8f}, {0.6f, -0.8f}},
        {"a square corner is cut to length 1", {1.0f, 1.0f}, {DIAGONAL, -DIAGONAL}},
    };
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool leftStick : {true, false}) {
            DeviceInput fresh{screen};
            state = {};
            // Push the stick out first so the pad counts as used, then set the case.
            state.events.Push(Simple(InputEventType::PadAdded, 7));
            // The button makes this pad the device in use. Rows inside the dead zone would not do
            // that by themselves, and the check of LastDevice would fail.
            state.events.Push(PadButtonEvent(7, PadButton::A, true));
            state.events.Push(Axis(7, leftStick ? PadAxis::LeftX : PadAxis::RightX, c.raw.x));
            state.events.Push(Axis(7, leftStick ? PadAxis::LeftY : PadAxis::RightY, c.raw.y));
            fresh.Poll(state, 0.016f);
            EXPECT_EQ(fresh.LastDevice(), InputDevice::Gamepad);
            const Vector2 moved = leftStick ? Left() : Right();
            const Vector2 other = leftStick ? Right() : Left();
            EXPECT_VEC(moved, c.expected.x, c.expected.y);
            EXPECT_VEC(other, 0, 0);
        }
    }
}

// The D-pad replaces the stick and is not added to it: with the stick at (-1, 0), up and right
// still give a clean diagonal.
TEST_F(DeviceInputTest, TheDpadMovesAndOverridesTheLeftStick) {
    Frame({Simple(InputEventType::PadAdded, 1), Axis(1, PadAxis::LeftX, -1.0f)});
    EXPECT_VEC(Left(), -1, 0);
    Frame({PadButtonEvent(1, PadButton::DpadUp, true), PadButtonEvent(1, PadButton::DpadRight, true)});
    EXPECT_VEC(Left(), DIAGONAL, DIAGONAL);
    Frame({PadButtonEvent(1, PadButton::DpadUp, false), PadButtonEvent(1, PadButton::DpadRight, false)});
    // No new axis event was sent, so the stick's last value must have been remembered while the
    // D-pad was down.
    EXPECT_VEC(Left(), -1, 0);
}

// Sticks at rest report small values all the time. If those counted as use, a pad lying on the
// desk would take over from the keyboard, so neither they nor a light trigger pull switch the
// device.
TEST_F(DeviceInputTest, ARestingPadDoesNotTakeTheSticksFromTheMouse) {
    Frame({KeyEvent(Key::W, true), Simple(InputEventType::PadAdded, 1), Axis(1, PadAxis::LeftX, 0.05f),
           Axis(1, PadAxis::RightY, -0.1f), Axis(1, PadAxis::LeftTrigger, 0.2f)});
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
    EXPECT_VEC(Left(), 0, 1);
}

TEST_F(DeviceInputTest, ThePadUsedLastIsRead) {
    Frame({Simple(InputEventType::PadAdded, 1), Simple(InputEventType::PadAdded, 2),
           Axis(1, PadAxis::LeftX, 1.0f)});
    EXPECT_VEC(Left(), 1, 0);
    Frame({Axis(2, PadAxis::LeftY, 1.0f)});
    // Only the second pad is read: the first still holds x at 1, and that does not show up here.
    // Raw y of 1 is down on the pad, hence -1.
    EXPECT_VEC(Left(), 0, -1);
    // Unplugging the pad in use falls back to the other, which still holds its stick.
    Frame({Simple(InputEventType::PadRemoved, 2)});
    EXPECT_EQ(input.LastDevice(), InputDevice::Gamepad);
    EXPECT_VEC(Left(), 1, 0);
    // Unplugging the last pad gives the sticks and the cursor back to the mouse.
    Frame({Simple(InputEventType::PadRemoved, 1)});
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
    EXPECT_TRUE(input.CursorVisible());
    EXPECT_VEC(Left(), 0, 0);
}

// Pad 42 was never announced, so its first axis event has to be enough to register it.
TEST_F(DeviceInputTest, APadSeenWithoutItsAddedEventStillCounts) {
    Frame({Axis(42, PadAxis::RightX, 1.0f)});
    EXPECT_EQ(input.LastDevice(), InputDevice::Gamepad);
    EXPECT_VEC(Right(), 1, 0);
}

// A finger lands at down and moves to moveTo. The direction expected belongs to the named stick,
// and the other stick must stay at rest.
struct TouchCase {
    const char* name;
    Vector2 down;
    Vector2 moveTo;
    Stick stick;
    Vector2 expected;
};

// The stick is centred where the finger lands, and its direction is the finger's offset divided by
// the radius, cut to length 1, with y flipped. Half a radius to the right gives (0.5, 0), and
// (-2R, -2R) gives (-0.707, 0.707). A finger at x = 640 on the 1280 wide screen already belongs to
// the right half.
TEST_F(DeviceInputTest, AFingerOnEachHalfDrivesItsOwnFloatingStick) {
    // The radius is a fraction of the window's height, 720 here.
    const float R = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    const TouchCase cases[] = {
        {"left half moves", {200, 500}, {200 + R * 0.5f, 500}, Stick::Left, {0.5f, 0}},
        {"finger up is world up", {300, 400}, {300, 400 - R * 0.25f}, Stick::Left, {0, 0.25f}},
        {"beyond the radius the knob stops", {200, 500}, {200, 100}, Stick::Left, {0, 1}},
        {"right half aims", {1000, 300}, {1000 + R, 300}, Stick::Right, {1, 0}},
        {"just right of the middle is the right half", {640, 300}, {640, 300 + R}, Stick::Right, {0, -1}},
        {"a diagonal past the radius",
         {1000, 300},
         {1000 - 2 * R, 300 - 2 * R},
         Stick::Right,
         {-DIAGONAL, DIAGONAL}},
        {"a finger that lands and rests", {900, 300}, {900, 300}, Stick::Right, {0, 0}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInput fresh{screen};
        state = {};
        state.events.Push(Touch(InputEventType::TouchDown, 5, c.down));
        // Landing and moving arrive in the same Poll, so the events have to be applied in order:
        // the first sets the origin and the second the offset.
        state.events.Push(Touch(InputEventType::TouchMove, 5, c.moveTo));
        fresh.Poll(state, 0.016f);
        EXPECT_EQ(fresh.LastDevice(), InputDevice::Touch);
        EXPECT_FALSE(fresh.CursorVisible());
        const Stick other = c.stick == Stick::Left ? Stick::Right : Stick::Left;
        EXPECT_VEC(state.StickDirection(c.stick), c.expected.x, c.expected.y);
        EXPECT_VEC(state.StickDirection(other), 0, 0);
        const Engine::FloatingStick& view = fresh.TouchStick(c.stick);
        EXPECT_TRUE(view.visible);
        EXPECT_FALSE(fresh.TouchStick(other).visible);
        EXPECT_VEC(view.origin, c.down.x, c.down.y);
        EXPECT_NEAR(view.radius, R, AXIS_TOLERANCE);
        // The knob is drawn no further out than the radius, however far the finger goes. The
        // tolerance covers rounding at the rim.
        EXPECT_LE((view.knob - view.origin).Magnitude(), R + AXIS_TOLERANCE);
        // What the UI draws from is the same stick.
        const Engine::FloatingStick& drawn = state.touchSticks[static_cast<int>(c.stick)];
        EXPECT_TRUE(drawn.visible);
        EXPECT_VEC(drawn.knob, view.knob.x, view.knob.y);
        EXPECT_FALSE(state.touchSticks[static_cast<int>(other)].visible);
        // The stick disappears with its finger.
        state.events.Clear();
        state.events.Push(Touch(InputEventType::TouchUp, 5, c.moveTo));
        fresh.Poll(state, 0.016f);
        EXPECT_FALSE(fresh.TouchStick(c.stick).visible);
        EXPECT_FALSE(state.touchSticks[static_cast<int>(c.stick)].visible);
        EXPECT_VEC(state.StickDirection(c.stick), 0, 0);
    }
}

// Insets keep a stick's whole base clear of a notch or a home bar; the finger
// then steers from the stick's centre as if it had landed there.
TEST_F(DeviceInputTest, AFingerLandingByAnInsetEdgeGetsItsStickMovedInside) {
    const float R = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    struct EdgeCase {
        const char* name;
        // In the order top, right, bottom, left, in pixels.
        Engine::SafeInsets insets;
        Vector2 down;
        Vector2 origin;
    };
    // The centre is moved until the whole radius fits inside the insets. For the corner, 1280 - 50
    // = 1230 is the right limit, so the centre goes to 1230 - R, and a top inset of 40 puts it at
    // 40 + R. Edges with an inset of 0 move nothing, which is why the stick at (5, 10) stays
    // partly off the screen.
    const EdgeCase cases[] = {
        {"under a notch on the left", {0, 0, 0, 60}, {20, 400}, {60 + R, 400}},
        {"on a home bar", {0, 0, 30, 0}, {1000, 715}, {1000, 690 - R}},
        {"in a corner of two insets", {40, 50, 0, 0}, {1270, 5}, {1230 - R, 40 + R}},
        {"well inside: where it landed", {40, 50, 30, 60}, {300, 360}, {300, 360}},
        {"an edge without an inset is left as it is", {0, 0, 30, 0}, {5, 10}, {5, 10}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen phone;
        phone.safeArea = c.insets;
        DeviceInput fresh{phone};
        state = {};
        state.events.Push(Touch(InputEventType::TouchDown, 5, c.down));
        fresh.Poll(state, 0.016f);
        // The half is chosen by where the finger landed, not by the centre after it has been
        // moved.
        const Stick stick = c.down.x < 640 ? Stick::Left : Stick::Right;
        const Engine::FloatingStick& view = fresh.TouchStick(stick);
        EXPECT_VEC(view.origin, c.origin.x, c.origin.y);
        EXPECT_VEC(state.StickDirection(stick), 0, 0); // landing is no push
        state.events.Clear();
        // The move is given relative to the landing point, not to the shifted centre. Half a
        // radius of travel must give 0.5 even where the centre was moved, so the shift must not
        // count as a push.
        state.events.Push(Touch(InputEventType::TouchMove, 5, c.down + Vector2{R * 0.5f, 0}));
        fresh.Poll(state, 0.016f);
        EXPECT_VEC(state.StickDirection(stick), 0.5f, 0);
    }
}

TEST_F(DeviceInputTest, TwoThumbsMoveAndFireTogether) {
    const float R = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    Frame(
        {Touch(InputEventType::TouchDown, 1, {200, 500}), Touch(InputEventType::TouchDown, 2, {1000, 400})});
    // A fifth of the radius turns the craft but is too short to fire; four fifths, below, is
    // enough.
    Frame({Touch(InputEventType::TouchMove, 1, {200, 500 - R}),
           Touch(InputEventType::TouchMove, 2, {1000 + R * 0.2f, 400})});
    EXPECT_VEC(Left(), 0, 1);
    EXPECT_TRUE(Turns(Right()));
    EXPECT_FALSE(Fires(Right()));
    Frame({Touch(InputEventType::TouchMove, 2, {1000 + R * 0.8f, 400})});
    EXPECT_TRUE(Fires(Right()));
    // A finger keeps its stick when it wanders into the other half, and a
    // third finger on a half that already has a stick is ignored.
    Frame({Touch(InputEventType::TouchMove, 1, {900, 500}), Touch(InputEventType::TouchDown, 3, {300, 300}),
           Touch(InputEventType::TouchMove, 3, {300, 200})});
    // Finger 1 is now 700 pixels right of its origin at (200, 500), so the direction is cut to (1,
    // 0) and the knob stops at 200 + R. Finger 3 had no say, although its move was straight up.
    EXPECT_VEC(Left(), 1, 0);
    EXPECT_VEC(input.TouchStick(Stick::Left).origin, 200, 500);
    EXPECT_VEC(input.TouchStick(Stick::Left).knob, 200 + R, 500);
    Frame({Touch(InputEventType::TouchUp, 1, {900, 500})});
    // Finger 3 is still down on this half but does not inherit the stick when finger 1 lifts.
    EXPECT_VEC(Left(), 0, 0);
    EXPECT_TRUE(Fires(Right()));
}

TEST_F(DeviceInputTest, LeftHandedSticksSwapTheHalvesAndAHeldStickKeepsItsFinger) {
    const float R = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    input.SetLeftHanded(true);
    Frame(
        {Touch(InputEventType::TouchDown, 1, {200, 500}), Touch(InputEventType::TouchDown, 2, {1000, 400})});
    Frame({Touch(InputEventType::TouchMove, 1, {200 + R, 500}),
           Touch(InputEventType::TouchMove, 2, {1000, 400 - R})});
    EXPECT_VEC(Right(), 1, 0); // the left thumb aims
    EXPECT_VEC(Left(), 0, 1);  // the right thumb moves
    EXPECT_VEC(input.TouchStick(Stick::Right).origin, 200, 500);

    // Switching back mid-game: the held sticks stay; the next finger lands on the new side.
    input.SetLeftHanded(false);
    // Finger 2 lets go of the move stick, so finger 3 can take it on the left half. Finger 1 still
    // holds the aim stick there, which leaves both sticks driven from the same side.
    Frame({Touch(InputEventType::TouchUp, 2, {1000, 400 - R}),
           Touch(InputEventType::TouchDown, 3, {300, 300}),
           Touch(InputEventType::TouchMove, 3, {300 - R, 300})});
    EXPECT_VEC(Left(), -1, 0);
    EXPECT_VEC(Right(), 1, 0);
}

TEST_F(DeviceInputTest, AFingerOrAClickOnTheInterfaceIsTheInterfaces) {
    const float R = DeviceInput::TOUCH_RADIUS_FRACTION * 720.0f;
    // A pause button in the top right corner.
    input.SetInterfaceHitTest([](Vector2 p) { return p.x > 1150.0f && p.y < 130.0f; });
    Frame({Touch(InputEventType::TouchDown, 1, {1200, 60})});
    EXPECT_EQ(state.device, InputDevice::Touch) << "a finger on a button is still a finger";
    Frame({Touch(InputEventType::TouchMove, 1, {1200 - R, 60 + R})});
    EXPECT_FALSE(input.TouchStick(Stick::Right).visible);
    EXPECT_VEC(Right(), 0, 0); // pressing pause does not fire
    // Its half still takes the next finger, which lands on the arena, while the first is still down.
    Frame({Touch(InputEventType::TouchDown, 2, {1000, 400}),
           Touch(InputEventType::TouchMove, 2, {1000 + R, 400})});
    EXPECT_VEC(Right(), 1, 0);
    Frame({Touch(InputEventType::TouchUp, 1, {1200, 60})});
    EXPECT_TRUE(input.TouchStick(Stick::Right).visible) << "the button's finger lifting lets go of nothing";

    // A click on the button does not fire either; one on the arena does.
    Frame({Pointer(InputEventType::PointerDown, {1200, 60}, 1)});
    EXPECT_FALSE(Fires(Right()));
    // The release comes first, since the press on the button was still held. The new press lands
    // outside the button's corner and so counts as fire.
    Frame({Pointer(InputEventType::PointerUp, {1200, 60}, 1),
           Pointer(InputEventType::PointerDown, {900, 400}, 1)});
    EXPECT_TRUE(Fires(Right()));
}

TEST_F(DeviceInputTest, TheTouchRadiusFollowsTheScreenSize) {
    // The screen is resized after input was constructed, so the radius and the halves must be read
    // from it when a finger lands and not stored at the start.
    screen.width = 2560;
    screen.height = 1440;
    Frame({Touch(InputEventType::TouchDown, 1, {100, 100})});
    EXPECT_NEAR(input.TouchStick(Stick::Left).radius, DeviceInput::TOUCH_RADIUS_FRACTION * 1440.0f,
                AXIS_TOLERANCE);
    // The halves follow the width too.
    Frame({Touch(InputEventType::TouchDown, 2, {1000, 100})});
    // On a screen 2560 wide the middle is at 1280, so x = 1000 is in the left half, where finger 1
    // already has the stick. With the old width it would have opened the right one.
    EXPECT_FALSE(input.TouchStick(Stick::Right).visible);
}

// One device at a time supplies both sticks, and the last event that counts as use picks it. The
// others keep their held state in the background, which is why D works again later without a new
// press.
TEST_F(DeviceInputTest, TheDeviceUsedLastDrivesBothSticks) {
    state.SetAimOrigin({640, 360});
    Frame({KeyEvent(Key::D, true), Pointer(InputEventType::PointerMove, {640, 100})});
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
    EXPECT_TRUE(input.CursorVisible());
    EXPECT_VEC(Left(), 1, 0);
    EXPECT_VEC(Right(), 0, DeviceInput::AIM_TURN_MAGNITUDE);

    Frame({Axis(3, PadAxis::LeftY, -1.0f)});
    EXPECT_EQ(input.LastDevice(), InputDevice::Gamepad);
    EXPECT_FALSE(input.CursorVisible());
    EXPECT_VEC(Left(), 0, 1);
    // The mouse aim is gone although the pointer has not moved, because the pad now supplies the
    // right stick too and that stick is at rest.
    EXPECT_VEC(Right(), 0, 0);

    Frame({Touch(InputEventType::TouchDown, 9, {1000, 300})});
    EXPECT_EQ(input.LastDevice(), InputDevice::Touch);
    EXPECT_FALSE(input.CursorVisible());
    // The finger landed on the right half and has not moved. The left stick is at rest as well,
    // since the pad's tilt is no longer read.
    EXPECT_VEC(Left(), 0, 0);

    // Touching the mouse brings back the keys still held and the mouse aim.
    Frame({Pointer(InputEventType::PointerMove, {900, 360})});
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
    EXPECT_VEC(Left(), 1, 0);
    EXPECT_VEC(Right(), DeviceInput::AIM_TURN_MAGNITUDE, 0);

    // Within one frame the later event wins.
    Frame({PadButtonEvent(3, PadButton::B, true), KeyEvent(Key::A, true)});
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
    // B is released and pressed again because it was still down from the frame before. The press
    // comes after the key event, so the pad wins this time.
    Frame({KeyEvent(Key::A, false), PadButtonEvent(3, PadButton::B, false),
           PadButtonEvent(3, PadButton::B, true)});
    EXPECT_EQ(input.LastDevice(), InputDevice::Gamepad);
}

TEST_F(DeviceInputTest, FocusLossReleasesEverything) {
    const struct {
        const char* name;
        std::vector<InputEvent> hold;
    } cases[] = {
        {"keys", {KeyEvent(Key::W, true), KeyEvent(Key::Left, true)}},
        {"mouse button", {Pointer(InputEventType::PointerDown, {900, 100}, 1)}},
        {"touch",
         {Touch(InputEventType::TouchDown, 1, {100, 100}), Touch(InputEventType::TouchMove, 1, {150, 100}),
          Touch(InputEventType::TouchDown, 2, {1000, 100}), Touch(InputEventType::TouchMove, 2, {1000, 50})}},
        {"pad",
         {Axis(1, PadAxis::LeftX, 1.0f), Axis(1, PadAxis::RightY, 1.0f),
          PadButtonEvent(1, PadButton::DpadUp, true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInput fresh{screen};
        state = {};
        for (const InputEvent& e : c.hold) state.events.Push(e);
        fresh.Poll(state, 0.016f);
        // True only for the mouse button row: the keys row uses the same device but holds no
        // button. It has to be taken before the focus loss, which clears pointerHeld.
        const bool aimsWithMouse = fresh.LastDevice() == InputDevice::KeyboardMouse && state.pointerHeld;
        // Makes sure the row really pushes something, or the checks after the focus loss would
        // prove nothing.
        EXPECT_TRUE(Turns(Left()) || Fires(Right()));
        state.events.Clear();
        state.events.Push(Simple(InputEventType::FocusLost));
        fresh.Poll(state, 0.016f);
        EXPECT_VEC(Left(), 0, 0);
        EXPECT_FALSE(Fires(Right()));
        EXPECT_FALSE(state.pointerHeld);
        EXPECT_FALSE(fresh.TouchStick(Stick::Left).visible);
        EXPECT_FALSE(fresh.TouchStick(Stick::Right).visible);
        // Coming back, nothing is stuck: no key-up or finger-up ever arrives for what was released.
        state.events.Clear();
        state.events.Push(Simple(InputEventType::FocusGained));
        fresh.Poll(state, 0.016f);
        fresh.Poll(state, 0.016f);
        EXPECT_VEC(Left(), 0, 0);
        EXPECT_FALSE(Fires(Right()));
        // The mouse still aims (without firing) from where it was left.
        EXPECT_EQ(Turns(Right()), aimsWithMouse);
    }
}

// Through a world: the devices feed the on-screen sticks, and the craft's
// AimOrigin makes the mouse aim from where the craft is drawn.
TEST(DeviceInputWorldTest, TheMouseAimsFromTheCraftOnScreen) {
    Testing::TestWorld test;
    DeviceInput input{test.world.GetScreen()};
    test.world.SetInputSource(&input);
    Engine::OnScreenJoystick* move = nullptr;
    Engine::OnScreenJoystick* aim = nullptr;
    {
        // The objects are built inside the scope, and the loop at its end hands over the scene's
        // roots. The scope closes before the first frame runs.
        Engine::Runtime::ConstructionScope scope(test.world);
        auto* camera = test.Create("Camera");
        camera->AddComponent<Engine::Camera>(10.0f);
        move = test.Create("Move")->AddComponent<Engine::OnScreenJoystick>(Stick::Left);
        aim = test.Create("Aim")->AddComponent<Engine::OnScreenJoystick>(Stick::Right);
        auto* craft = test.Create("Craft");
        craft->GetTransform().SetPosition({5.0f, 0.0f});
        craft->AddComponent<Engine::AimOrigin>();
        for (Engine::SceneObject* root : test.world.ActiveScene().roots) scope.Add(root);
    }
    // One frame has to pass first, so that the craft's AimOrigin has written its screen position
    // before the mouse is read.
    test.RunFrames(1);
    // 720 pixels show 20 units: the craft is 180 pixels right of the centre.
    ASSERT_TRUE(test.world.Input().hasAimOrigin);
    // 720 / 20 = 36 pixels per unit, so 5 units are 180 pixels and x is 640 + 180 = 820. The craft
    // is at height 0, the middle row at 360.
    EXPECT_VEC(test.world.Input().aimOrigin, 820, 360);
    auto& events = test.world.Input().events;
    events.Clear();
    events.Push(Pointer(InputEventType::PointerMove, {820, 100}));
    events.Push(Pointer(InputEventType::PointerDown, {820, 100}, 1));
    events.Push(KeyEvent(Key::A, true));
    test.RunFrames(1);
    // The pointer is straight above the craft, so x is 0. Aimed from the centre of the screen, the
    // offset would be (180, 260) and the direction about (0.57, 0.82), so this tells the two
    // origins apart.
    EXPECT_VEC(aim->Direction(), 0, 1);
    EXPECT_VEC(move->Direction(), -1, 0);
}

} // namespace
