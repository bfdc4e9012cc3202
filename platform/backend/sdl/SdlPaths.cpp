/*
 * Asks SDL for the preference path once and keeps the answer, empty if SDL gives none.
 */
#include "platform/backend/sdl/SdlPaths.h"

#include <SDL.h>

namespace Engine {

std::string SdlPaths::PreferencePath() {
    if (!_asked) {
        _asked = true;
        if (char* raw = SDL_GetPrefPath("Quillfen", "Quillfen")) {
            _path = raw;
            SDL_free(raw);
        }
    }
    return _path;
}

} // namespace Engine
