#pragma once

#include <string_view>

namespace Engine {

class Mixer;

// Where the mixer's output goes. A real device pulls buffers from the mixer on
// its own thread; the virtual device renders on the game thread, advanced by
// each frame's real duration.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Begins pulling from `mixer`, which outlives the device's use of it.
    virtual void Start(Mixer& mixer) = 0;
    // Stops pulling; no mixer call runs after this returns.
    virtual void Shutdown() = 0;
    // The real time that has passed since the last call (virtual devices follow it).
    virtual void Advance(float realSeconds) { (void)realSeconds; }
    // Whether sound reaches a speaker (or SDL's file driver).
    virtual bool IsAudible() const = 0;
    virtual std::string_view Name() const = 0;
};

} // namespace Engine
