#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VirtualAudioDevice.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Engine {

class SdlAudioDevice;

// The speaker, opened on a thread of its own: asking the system for a sound
// server can take a tenth of a second, and the first frame need not wait for
// it. Until it is open, and for good should it not open (after one warning),
// the mixer moves on with each frame as on the virtual device; the game thread
// hands the mixer over to the speaker between two frames, so only one thread
// ever mixes.
class OpeningSdlAudioDevice final : public AudioDevice {
public:
    OpeningSdlAudioDevice();
    ~OpeningSdlAudioDevice() override;
    OpeningSdlAudioDevice(const OpeningSdlAudioDevice&) = delete;
    OpeningSdlAudioDevice& operator=(const OpeningSdlAudioDevice&) = delete;

    void Start(Mixer& mixer) override;
    void Shutdown() override;
    void Advance(float realSeconds) override;
    // Until it is known, the speaker is taken to be there.
    bool IsAudible() const override;
    std::string_view Name() const override;

    // Waits for the opening and hands over to the speaker if there is one (tests).
    void FinishOpening();

private:
    void HandOverOnceOpen(bool wait);

    std::thread _opening;
    std::atomic<bool> _opened{false};
    std::unique_ptr<SdlAudioDevice> _speaker; // written by the opening thread until _opened
    std::string _error;
    double _openingMilliseconds = 0.0;
    bool _settled = false; // the game thread has handed over, or given up
    VirtualAudioDevice _meanwhile;
    Mixer* _mixer = nullptr;
};

} // namespace Engine
