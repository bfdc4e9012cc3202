#pragma once

#include "platform/host/Screen.h"
#include "platform/input/InputEvent.h"

#include <SDL.h>

namespace Engine {

// Turns SDL's events into the engine's. Keys are read by position (scancode),
// so WASD sits under the same fingers on every keyboard layout. Mouse events
// SDL makes up from touches are dropped: the finger events carry them already.
// Touch positions arrive normalised and leave in the window's screen
// coordinates; pad axes leave in [-1, 1], triggers in [0, 1].
class SdlEventTranslator {
public:
    // Appends what `event` means to the game; false when it means nothing.
    // `screen` is the window's current size, for touch positions.
    static bool Translate(const SDL_Event& event, const Screen& screen, InputEvents& out);
    static Key KeyFromScancode(SDL_Scancode scancode);
    static uint8_t Modifiers(uint16_t sdlModifiers);
    // A raw SDL axis value to [-1, 1] (sticks) or [0, 1] (triggers).
    static float AxisValue(SDL_GameControllerAxis axis, int16_t raw);
};

} // namespace Engine
