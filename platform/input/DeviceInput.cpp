/*
 * Folds the frame's events into lasting state for keys, mouse, fingers and pads, then derives the
 * two sticks from the device used last. Handle sends each event to the handler of its device, and
 * that handler also decides whether the event counts as use and so changes the device. Because
 * Poll computes the sticks from the kept state, a held key or tilted stick goes on working in
 * frames without events. Positions stay in screen coordinates with y down; y is flipped only when
 * a stick value is made.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

// Radial: the dead zone is a circle, so a diagonal tilt is not cut to an axis,
// and the output grows from zero at its rim to 1 at full tilt.
Vector2 ApplyDeadZone(Vector2 raw, float deadZone) {
    const float length = raw.Magnitude();
    if (length <= deadZone) return Vector2::Zero();
    // With a dead zone of 0.15, a length of 0.575 gives 0.425 / 0.85 = 0.5. The cap is for
    // diagonals, whose raw length can exceed 1.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return raw * (scaled / length);
}

// Pads report y down, as the device does; the game's sticks have y up.
Vector2 PadStick(const float* axes, PadAxis x, PadAxis y) {
    return ApplyDeadZone({axes[static_cast<int>(x)], -axes[static_cast<int>(y)]}, DeviceInput::PAD_DEAD_ZONE);
}

// The indexes are those of Pad::dpad, which PadSticks reads by number; -1 marks a button that is
// not part of the D-pad.
int DpadIndex(PadButton button) {
    switch (button) {
    case PadButton::DpadUp: return 0;
    case PadButton::DpadDown: return 1;
    case PadButton::DpadLeft: return 2;
    case PadButton::DpadRight: return 3;
    default: return -1;
    }
}

} // namespace

DeviceInput::DeviceInput(const Screen& screen) : _screen(&screen) {}

void DeviceInput::Poll(InputState& state, float unscaledDelta) {
    (void)unscaledDelta;
    // Reset on each poll, so a lost pad is reported only in the poll that handled its removal.
    _padInUseLost = false;
    for (const InputEvent& event : state.events) Handle(event);
    state.device = _device;
    state.padInUseLost = _padInUseLost;

    Vector2 left;
    Vector2 right;
    switch (_device) {
    case InputDevice::KeyboardMouse:
        left = KeyboardStick();
        right = MouseAim(state);
        break;
    case InputDevice::Gamepad: PadSticks(left, right); break;
    case InputDevice::Touch:
        left = TouchValue(_touch[0]);
        right = TouchValue(_touch[1]);
        break;
    }
    state.sticks[static_cast<int>(Stick::Left)] = left;
    state.sticks[static_cast<int>(Stick::Right)] = right;
    state.pointer = _pointer;
    state.pointerHeld = _mouseHeld;
    state.touchSticks[0] = _touch[0].view;
    state.touchSticks[1] = _touch[1].view;
}

// Clears what is held but keeps the device in use, the connected pads and the last aim. A finger
// still down is ignored until it lands again, since its stick is no longer visible, and a pad
// stick reads zero until its next axis event.
void DeviceInput::ReleaseAll() {
    std::fill(std::begin(_keys), std::end(_keys), false);
    _mouseHeld = false;
    for (TouchSlot& slot : _touch) {
        slot.view.visible = false;
        slot.view.knob = slot.view.origin;
    }
    for (Pad& pad : _pads) {
        std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
        std::fill(std::begin(pad.dpad), std::end(pad.dpad), false);
    }
}

void DeviceInput::Handle(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: HandleKey(event); break;
    case InputEventType::PointerMove:
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
    case InputEventType::PointerWheel: HandlePointer(event); break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp: HandleTouch(event); break;
    case InputEventType::PadAdded:
    case InputEventType::PadRemoved:
    case InputEventType::PadButtonDown:
    case InputEventType::PadButtonUp:
    case InputEventType::PadAxisMoved: HandlePad(event); break;
    case InputEventType::FocusLost: ReleaseAll(); break;
    case InputEventType::FocusGained:
    case InputEventType::Resized:
    case InputEventType::QuitRequested: break;
    }
}

void DeviceInput::HandleKey(const InputEvent& event) {
    // The key indexes the array below, so values outside it are dropped here.
    if (event.key == Key::Unknown || event.key >= Key::Count) return;
    const bool down = event.type == InputEventType::KeyDown;
    _keys[static_cast<int>(event.key)] = down;
    // Only a press selects the keyboard; releasing a key after picking up a pad does not take the
    // sticks back.
    if (down) _device = InputDevice::KeyboardMouse;
}

void DeviceInput::HandlePointer(const InputEvent& event) {
    _device = InputDevice::KeyboardMouse;
    if (event.type == InputEventType::PointerWheel) return;
    _pointer = event.position;
    _pointerSeen = true;
    if (event.button == 1) {
        // The place of the press decides: one that starts on the interface never fires, even when
        // dragged off it, while a release anywhere ends the hold.
        if (event.type == InputEventType::PointerDown) _mouseHeld = !OnInterface(event.position);
        if (event.type == InputEventType::PointerUp) _mouseHeld = false;
    }
}

void DeviceInput::HandleTouch(const InputEvent& event) {
    if (event.type == InputEventType::TouchDown) {
        if (OnInterface(event.position)) {
            _device = InputDevice::Touch;
            return;
        }
        const bool leftHalf = event.position.x < static_cast<float>(_screen->width) * 0.5f;
        // The comparison works as an exclusive or: the left half gives the left stick normally and
        // the right stick when left-handed.
        const Stick stick = leftHalf != _leftHanded ? Stick::Left : Stick::Right;
        TouchSlot& slot = _touch[static_cast<int>(stick)];
        // A second finger on a half that already has a stick is ignored.
        if (slot.view.visible) return;
        slot.view.visible = true;
        slot.view.radius = TouchRadius();
        slot.view.origin = StickOrigin(event.position, slot.view.radius);
        slot.view.knob = slot.view.origin;
        // Added to each later position. If the finger lands at x = 10 and the origin is moved to
        // 110, the shift is 100, and a finger at 40 gives an offset of 30.
        slot.shift = slot.view.origin - event.position;
        slot.finger = event.id;
        _device = InputDevice::Touch;
        return;
    }
    for (TouchSlot& slot : _touch) {
        // Moves are matched by finger, not by screen half, so a drag across the middle stays with
        // its stick.
        if (!slot.view.visible || slot.finger != event.id) continue;
        if (event.type == InputEventType::TouchUp) {
            slot.view.visible = false;
            slot.view.knob = slot.view.origin;
            return;
        }
        Vector2 offset = event.position + slot.shift - slot.view.origin;
        const float length = offset.Magnitude();
        // Past the rim the knob keeps its direction and stops at the radius, which also bounds the
        // stick value to length 1.
        if (length > slot.view.radius && length > 0.0f) offset = offset * (slot.view.radius / length);
        slot.view.knob = slot.view.origin + offset;
        _device = InputDevice::Touch;
        return;
    }
}

void DeviceInput::HandlePad(const InputEvent& event) {
    if (event.type == InputEventType::PadRemoved) {
        Pad* pad = FindPad(event.id);
        if (!pad) return;
        *pad = Pad{};
        // Losing a pad other than the active one changes nothing but its slot.
        if (_activePad != event.id) return;
        // Must come before the device falls back to the mouse below, or the loss would go
        // unreported.
        if (_device == InputDevice::Gamepad) _padInUseLost = true;
        _activePad = -1;
        for (const Pad& other : _pads)
            if (other.connected) _activePad = other.id;
        // With no pad left, give the sticks (and the cursor) back to the mouse.
        if (_activePad < 0 && _device == InputDevice::Gamepad) _device = InputDevice::KeyboardMouse;
        return;
    }
    Pad* pad = FindPad(event.id);
    // Any event but a removal registers an unknown pad, so input does not depend on a PadAdded
    // event coming first. With all slots taken, the pad's events are dropped.
    if (!pad) pad = AddPad(event.id);
    if (!pad) return;
    bool used = false;
    switch (event.type) {
    case InputEventType::PadButtonDown:
    case InputEventType::PadButtonUp: {
        const bool down = event.type == InputEventType::PadButtonDown;
        const int dpad = DpadIndex(event.padButton);
        if (dpad >= 0) pad->dpad[dpad] = down;
        // Only presses count as use. Buttons outside the D-pad are not stored; they just make this
        // pad the active one.
        used = down;
        break;
    }
    case InputEventType::PadAxisMoved: {
        const int axis = static_cast<int>(event.padAxis);
        if (axis < 0 || axis >= static_cast<int>(PadAxis::Count)) return;
        // Stored before the test below, which needs both axes of the stick: 0.12 on each lies
        // within the dead zone alone, but together they have length 0.17 and count as use.
        pad->axes[axis] = event.value;
        switch (event.padAxis) {
        case PadAxis::LeftX:
        case PadAxis::LeftY:
            used = PadStick(pad->axes, PadAxis::LeftX, PadAxis::LeftY).SqrMagnitude() > 0.0f;
            break;
        case PadAxis::RightX:
        case PadAxis::RightY:
            used = PadStick(pad->axes, PadAxis::RightX, PadAxis::RightY).SqrMagnitude() > 0.0f;
            break;
        default: used = event.value > 0.5f; break;
        }
        break;
    }
    default: break;
    }
    if (used) {
        _activePad = event.id;
        _device = InputDevice::Gamepad;
    }
}

DeviceInput::Pad* DeviceInput::FindPad(int64_t id) {
    for (Pad& pad : _pads)
        if (pad.connected && pad.id == id) return &pad;
    return nullptr;
}

// Takes the first free slot and wipes what an earlier pad left there; null when none is free. The
// first pad becomes the active one, but the device in use stays as it is until the pad is actually
// used.
DeviceInput::Pad* DeviceInput::AddPad(int64_t id) {
    if (Pad* existing = FindPad(id)) return existing;
    for (Pad& pad : _pads) {
        if (pad.connected) continue;
        pad = Pad{};
        pad.id = id;
        pad.connected = true;
        if (_activePad < 0) _activePad = id;
        return &pad;
    }
    return nullptr;
}

Vector2 DeviceInput::KeyboardStick() const {
    // Opposite keys cancel out, and holding both keys for one direction counts once.
    auto held = [this](Key a, Key b) { return _keys[static_cast<int>(a)] || _keys[static_cast<int>(b)]; };
    const float x = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    const float y = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    return Vector2{x, y}.Normalized();
}

Vector2 DeviceInput::MouseAim(const InputState& state) {
    // Before the first pointer event the stored position is only a default, and aiming at it would
    // turn the craft for no reason.
    if (!_pointerSeen) return Vector2::Zero();
    const Vector2 origin = state.hasAimOrigin ? state.aimOrigin
                                              : Vector2{static_cast<float>(_screen->width) * 0.5f,
                                                        static_cast<float>(_screen->height) * 0.5f};
    const Vector2 toPointer = _pointer - origin;
    // Flips y to point up: from an origin of (640, 360), a pointer at (640, 160) gives (0, 1).
    // Distance is dropped, since only the button sets the magnitude.
    const Vector2 direction = Vector2{toPointer.x, -toPointer.y}.Normalized();
    // On the craft itself there is no direction: keep the last one.
    if (direction.SqrMagnitude() > 0.0f) _lastAim = direction;
    return _lastAim * (_mouseHeld ? AIM_FIRE_MAGNITUDE : AIM_TURN_MAGNITUDE);
}

Vector2 DeviceInput::TouchValue(const TouchSlot& slot) const {
    // A hidden stick reads zero, and the radius check guards the division below.
    if (!slot.view.visible || !(slot.view.radius > 0.0f)) return Vector2::Zero();
    const Vector2 offset = (slot.view.knob - slot.view.origin) / slot.view.radius;
    return {offset.x, -offset.y};
}

void DeviceInput::PadSticks(Vector2& left, Vector2& right) const {
    left = right = Vector2::Zero();
    const Pad* pad = nullptr;
    for (const Pad& candidate : _pads)
        if (candidate.connected && candidate.id == _activePad) pad = &candidate;
    if (!pad) return;
    const Vector2 dpad{(pad->dpad[3] ? 1.0f : 0.0f) - (pad->dpad[2] ? 1.0f : 0.0f),
                       (pad->dpad[0] ? 1.0f : 0.0f) - (pad->dpad[1] ? 1.0f : 0.0f)};
    // A pressed D-pad replaces the left stick entirely instead of adding to it; opposite
    // directions cancel and hand control back to the stick.
    left =
        dpad.SqrMagnitude() > 0.0f ? dpad.Normalized() : PadStick(pad->axes, PadAxis::LeftX, PadAxis::LeftY);
    right = PadStick(pad->axes, PadAxis::RightX, PadAxis::RightY);
}

// Without a hit test set, no point belongs to the interface.
bool DeviceInput::OnInterface(Vector2 point) const { return _isOnInterface && _isOnInterface(point); }

Vector2 DeviceInput::StickOrigin(Vector2 point, float radius) const {
    // Only an edge with an inset pushes the stick in: elsewhere a base may
    // reach past the window's edge as it always has.
    const SafeInsets& insets = _screen->safeArea;
    const auto inside = [radius](float at, float lowInset, float highInset, float size) {
        // With an inset of 40 and a radius of 72, a finger at 50 gets its origin at 112. A side
        // without an inset has an infinite bound and so never moves the stick.
        const float low = lowInset > 0.0f ? lowInset + radius : -std::numeric_limits<float>::infinity();
        const float high =
            highInset > 0.0f ? size - highInset - radius : std::numeric_limits<float>::infinity();
        // When the base does not fit between two insets, it is centred between them; std::clamp
        // also requires low not to exceed high.
        if (low > high) return (lowInset + size - highInset) * 0.5f;
        return std::clamp(at, low, high);
    };
    return {inside(point.x, insets.left, insets.right, static_cast<float>(_screen->width)),
            inside(point.y, insets.top, insets.bottom, static_cast<float>(_screen->height))};
}

// A 1280x720 window gives 72. HandleTouch stores the result at touch down, so a resize does not
// alter a stick already held.
float DeviceInput::TouchRadius() const {
    return TOUCH_RADIUS_FRACTION * static_cast<float>(std::min(_screen->width, _screen->height));
}

} // namespace Engine
