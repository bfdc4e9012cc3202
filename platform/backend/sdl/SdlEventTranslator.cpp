/*
 * Maps one SDL event to at most one engine event and keeps no state between calls. Translate
 * chooses the type, fills in the fields that go with it and leaves the rest at their defaults,
 * using the other three methods for keys, modifiers and axes. An event with no counterpart returns
 * false before the push, so `out` grows only when the result is true.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace Engine {

// The three ranges are mapped by offset, so Key must keep A to Z, Num1 to Num9 and F1 to F12
// consecutive and in this order. SDL_SCANCODE_C, two past A, becomes Key::A + 2. Reordering those
// enumerators would silently change which key is reported.
Key SdlEventTranslator::KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL orders the number row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_RETURN:
    // The keypad's Enter is reported as the main one, so a listener cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    // Translate drops a key that ends up here, both its press and its release.
    default: return Key::Unknown;
    }
}

// Each KMOD mask covers the left and right key together, so either side sets the same flag: left
// Shift with right Ctrl gives MOD_SHIFT | MOD_CTRL. Other bits, such as Caps Lock and Num Lock,
// are left out.
uint8_t SdlEventTranslator::Modifiers(uint16_t sdlModifiers) {
    uint8_t modifiers = 0;
    if (sdlModifiers & KMOD_SHIFT) modifiers |= MOD_SHIFT;
    if (sdlModifiers & KMOD_CTRL) modifiers |= MOD_CTRL;
    if (sdlModifiers & KMOD_ALT) modifiers |= MOD_ALT;
    return modifiers;
}

float SdlEventTranslator::AxisValue(SDL_GameControllerAxis axis, int16_t raw) {
    // -32768 would fall just past -1.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // A trigger has no negative side: a raw -100 becomes 0, while 16384 gives about 0.5 on a
    // trigger and a stick alike.
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::max(0.0f, value);
    return value;
}

bool SdlEventTranslator::Translate(const SDL_Event& event, const Screen& screen, InputEvents& out) {
    InputEvent e;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = KeyFromScancode(event.key.keysym.scancode);
        // Checked for press and release alike, so an unmapped key never leaves one without the
        // other.
        if (e.key == Key::Unknown) return false;
        e.modifiers = Modifiers(event.key.keysym.mod);
        // Set on the presses the system repeats while a key is held, so a listener can tell them
        // from the first.
        e.repeat = event.key.repeat != 0;
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        e.type = InputEventType::PointerMove;
        e.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return false;
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        e.button = event.button.button;
        e.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        e.type = InputEventType::PointerWheel;
        // With flipped ("natural") scrolling SDL reports the opposite sign, and the factor undoes
        // that: a flipped -1.5 leaves as 1.5. The precise value keeps the fractions of smooth
        // wheels and touchpads.
        e.value = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        e.position = {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)};
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        e.type = event.type == SDL_FINGERDOWN     ? InputEventType::TouchDown
                 : event.type == SDL_FINGERMOTION ? InputEventType::TouchMove
                                                  : InputEventType::TouchUp;
        e.id = static_cast<int64_t>(event.tfinger.fingerId);
        // Scaled by the window size, not the drawable size, so that touches share the mouse's
        // coordinates: x = 0.25 in a window 1280 wide gives 320, whatever the pixel density.
        e.position = {event.tfinger.x * static_cast<float>(screen.width),
                      event.tfinger.y * static_cast<float>(screen.height)};
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        // Added carries the device index; everything after it the instance id.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        // SDL answers -1 when the index no longer names a device, for example when the pad was
        // pulled out before this event was read.
        if (id < 0) return false;
        e.type = InputEventType::PadAdded;
        e.id = id;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        e.type = InputEventType::PadRemoved;
        e.id = event.cdevice.which;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The cast below relies on PadButton numbering its buttons as SDL does. Buttons from Count
        // upwards have no enumerator and are dropped.
        if (event.cbutton.button >= static_cast<uint8_t>(PadButton::Count)) return false;
        e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown
                                                        : InputEventType::PadButtonUp;
        e.id = event.cbutton.which;
        e.padButton = static_cast<PadButton>(event.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The same rule as for buttons: PadAxis has to follow SDL's axis order.
        if (event.caxis.axis >= static_cast<uint8_t>(PadAxis::Count)) return false;
        e.type = InputEventType::PadAxisMoved;
        e.id = event.caxis.which;
        e.padAxis = static_cast<PadAxis>(event.caxis.axis);
        e.value = AxisValue(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = InputEventType::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = InputEventType::FocusLost; break;
        // SIZE_CHANGED comes for every change, RESIZED only for the player's own.
        case SDL_WINDOWEVENT_SIZE_CHANGED: e.type = InputEventType::Resized; break;
        default: return false;
        }
        break;
    // Closing the only window raises SDL_QUIT too; that one is the quit.
    case SDL_QUIT: e.type = InputEventType::QuitRequested; break;
    default: return false;
    }
    // Reached only through the cases that break; the others have already returned false.
    out.Push(e);
    return true;
}

} // namespace Engine
