#pragma once

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The speaker, through SDL: float stereo at the mixer's rate with a small
// buffer. SDL calls the mixer on its own audio thread; the callback only mixes
// (no allocation, no locks). SDL_AUDIODRIVER picks the driver as usual, "disk"
// included.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int BUFFER_FRAMES = 512;

    // Opens the default output; none, with the reason in `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    // The default output, or none after saying once in the log that the game plays silent.
    static std::unique_ptr<AudioDevice> OpenOrWarn();
    ~SdlAudioDevice() override;

    void Start(Mixer& mixer) override;
    void Shutdown() override;
    bool IsAudible() const override { return true; }
    std::string_view Name() const override { return _driver; }
    int BufferFrames() const { return _bufferFrames; }

private:
    SdlAudioDevice(uint32_t device, std::string driver, int bufferFrames);
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t _device;
    std::string _driver;
    int _bufferFrames;
    std::atomic<Mixer*> _mixer{nullptr};
};

} // namespace Engine
