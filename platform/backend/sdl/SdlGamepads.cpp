/*
 * Keeps a handle open for each connected controller, since SDL sends button and axis events only
 * for opened ones. Start brings up the subsystem, and until it succeeds HandleEvent ignores
 * everything. `_open` owns the handles, which are closed on removal or by Stop.
 */
#include "platform/backend/sdl/SdlGamepads.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

SdlGamepads::~SdlGamepads() { Stop(); }

bool SdlGamepads::Start(const std::string& mappingFolder, std::string& error) {
    // A repeated call must not initialise again, because Stop quits the subsystem just once.
    if (_started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    _started = true;
    if (mappingFolder.empty()) return true;
    std::string path = mappingFolder;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    path += MAPPINGS_FILE;
    // The probe lets a missing file pass quietly; only one that exists but cannot be read is
    // logged, and even then Start succeeds.
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
        const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
        if (added < 0)
            Log::Warning("Gamepad mappings in " + path + " could not be read: " + SDL_GetError());
        else
            _mappingsAdded = added;
    }
    return true;
}

void SdlGamepads::Stop() {
    // Handles are closed while the subsystem that made them is still running.
    for (SDL_GameController* pad : _open) SDL_GameControllerClose(pad);
    _open.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _started = false;
}

bool SdlGamepads::IsOpen(SDL_JoystickID id) const {
    return std::any_of(_open.begin(), _open.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
}

void SdlGamepads::HandleEvent(const SDL_Event& event) {
    if (!_started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        // A pad may be announced more than once; the instance id keeps it from being opened and
        // stored twice.
        if (id < 0 || IsOpen(id)) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            _open.push_back(pad);
        } else {
            Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto it = std::find_if(_open.begin(), _open.end(), [&event](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
        });
        // A pad that failed to open has no entry here, yet its removal is still reported.
        if (it == _open.end()) return;
        SDL_GameControllerClose(*it);
        _open.erase(it);
    }
}

} // namespace Engine
