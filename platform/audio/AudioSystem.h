#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class Runtime;

// The process's sound: one mixer and the device it plays on. The boot makes one
// with the device its host opened and attaches it to its runtime, so a virtual device follows every
// frame's real duration. Audio outputs find it through Instance(). Without a
// usable device it runs on the virtual device: silent, but every output still
// plays, loops and ends on time.
class AudioSystem {
public:
    // Plays on `device`, or on the virtual device when there is none (headless,
    // muted, or no speaker: the host says which and why).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance();

    // Follows `world`'s frames (the virtual device advances by their real duration).
    // Detach (or destroy this system) before the runtime goes.
    void Attach(Runtime& world);
    void Detach();

    Mixer& GetMixer() { return *_mixer; }
    AudioDevice& Device() { return *_device; }
    bool IsAudible() const { return _device->IsAudible(); }
    // Distinguishes this system from an earlier one at the same address.
    uint64_t Id() const { return _id; }
    // Keeps `clip` alive as long as this system may mix it (game thread).
    void Retain(const std::shared_ptr<const AudioClip>& clip);

private:
    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<AudioDevice> _device;
    std::vector<std::shared_ptr<const AudioClip>> _retained;
    Runtime* _world = nullptr;
    Event<float>::Token _frameToken = 0;
    uint64_t _id;
};

} // namespace Engine
