#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace Engine {

// The game controllers plugged in, through SDL's GameController API: each is
// opened when SDL reports it added (those present at start are reported too)
// and closed when it is removed. Mappings come from SDL's own database, plus
// a gamecontrollerdb.txt in the given folder when the player put one there.
class SdlGamepads {
public:
    static constexpr const char* MAPPINGS_FILE = "gamecontrollerdb.txt";

    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller subsystem; `mappingFolder` may be empty. False,
    // with the reason, when the subsystem does not start (play goes on without pads).
    bool Start(const std::string& mappingFolder, std::string& error);
    // Opens and closes pads as SDL reports them; call for every event.
    void HandleEvent(const SDL_Event& event);

    int OpenCount() const { return static_cast<int>(_open.size()); }
    bool IsOpen(SDL_JoystickID id) const;
    // Mappings read from the folder's file (0 without one).
    int MappingsAdded() const { return _mappingsAdded; }

private:
    void Stop();

    bool _started = false;
    int _mappingsAdded = 0;
    std::vector<SDL_GameController*> _open;
};

} // namespace Engine
