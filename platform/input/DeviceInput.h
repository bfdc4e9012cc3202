#pragma once

#include "platform/host/Screen.h"
#include "platform/input/FloatingStick.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"

#include <cstdint>
#include <functional>

namespace Engine {

// The player's devices, turned into the game's two sticks. Each Poll reads the
// frame's events, keeps every device's state, and writes the sticks of the
// device used last:
// - keyboard: WASD and the arrows move (left stick, diagonals of length 1);
//   the mouse aims from the craft (InputState::aimOrigin, the screen centre
//   until the game sets it) toward the pointer: at AIM_TURN_MAGNITUDE without
//   a button, below the shooting dead zone so the craft turns without firing,
//   and at full deflection while the left button is held, which fires;
// - gamepad: both sticks with a radial dead zone, rescaled so the output starts
//   at zero; the D-pad moves too; the pad that did something last is read;
// - touch: one floating stick per screen half (left moves, right aims and
//   fires past the dead zone; the other way round for the left-handed),
//   exposed for the UI to draw (here and in InputState::touchSticks).
// A finger that lands on the interface (a button) starts no stick, and a
// click there does not fire; it still says the player is on touch.
// Pad noise inside the dead zone does not count as using the pad, so a resting
// pad never takes the sticks from the mouse. Focus loss releases everything.
// The state carries the device in use, and says when the pad in use was
// unplugged (for the game to pause, as it does when the window loses focus).
class DeviceInput final : public InputSource {
public:
    static constexpr float PAD_DEAD_ZONE = 0.15f;
    static constexpr float AIM_FIRE_MAGNITUDE = 1.0f;
    static constexpr float AIM_TURN_MAGNITUDE = 0.25f;
    // A touch stick's reach, as a fraction of the screen's shorter side.
    static constexpr float TOUCH_RADIUS_FRACTION = 0.1f;
    static constexpr int MAX_PADS = 8;

    // `screen` is the window the events' positions refer to; it must outlive this.
    explicit DeviceInput(const Screen& screen);

    void Poll(InputState& state, float unscaledDelta) override;

    InputDevice LastDevice() const { return _device; }
    // The mouse cursor is shown while the keyboard and mouse are in use.
    bool CursorVisible() const { return _device == InputDevice::KeyboardMouse; }
    const FloatingStick& TouchStick(Stick stick) const { return _touch[static_cast<int>(stick)].view; }
    // Releases every key, button, finger and pad stick (focus loss does this).
    void ReleaseAll();
    // Left-handed: the aim stick on the left half, the move stick on the right.
    // A stick a finger holds keeps its finger.
    void SetLeftHanded(bool leftHanded) { _leftHanded = leftHanded; }
    bool LeftHanded() const { return _leftHanded; }
    // Says whether a screen point lies on the interface; a finger or a click
    // landing there is the interface's. Set once, before play.
    void SetInterfaceHitTest(std::function<bool(Vector2)> isOnInterface) {
        _isOnInterface = std::move(isOnInterface);
    }

private:
    struct Pad {
        int64_t id = 0;
        bool connected = false;
        float axes[6] = {};
        bool dpad[4] = {}; // up, down, left, right
    };
    struct TouchSlot {
        FloatingStick view;
        int64_t finger = 0;
        // From where the finger landed to the stick's origin (moved in from an
        // edge): the finger then steers as if it had landed on the origin.
        Vector2 shift;
    };

    void Handle(const InputEvent& event);
    void HandleKey(const InputEvent& event);
    void HandlePointer(const InputEvent& event);
    void HandleTouch(const InputEvent& event);
    void HandlePad(const InputEvent& event);
    Pad* FindPad(int64_t id);
    Pad* AddPad(int64_t id);
    Vector2 KeyboardStick() const;
    Vector2 MouseAim(const InputState& state);
    Vector2 TouchValue(const TouchSlot& slot) const;
    void PadSticks(Vector2& left, Vector2& right) const;
    float TouchRadius() const;
    // Where a stick whose finger lands at `point` is centred: its whole base inside the safe area.
    Vector2 StickOrigin(Vector2 point, float radius) const;
    bool OnInterface(Vector2 point) const;

    const Screen* _screen;
    InputDevice _device = InputDevice::KeyboardMouse;
    bool _keys[static_cast<int>(Key::Count)] = {};
    bool _mouseHeld = false;
    bool _pointerSeen = false;
    Vector2 _pointer;
    Vector2 _lastAim;
    Pad _pads[MAX_PADS];
    int64_t _activePad = -1;
    bool _padInUseLost = false;
    TouchSlot _touch[2];
    bool _leftHanded = false;
    std::function<bool(Vector2)> _isOnInterface;
};

} // namespace Engine
