/*
 * Sets the SDL hint that keeps SDL from installing signal handlers.
 */
#include "platform/backend/sdl/SdlSignals.h"

#include <SDL.h>

namespace Engine {

void LeaveSignalsToTheSystem() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

} // namespace Engine
