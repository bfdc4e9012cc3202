#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The page's speaker: SDL's emscripten audio, a Web Audio script processor
// that calls the mixer on the page's one thread, between frames. Its buffer
// is four times the desktop's: a frame that runs long (a slow phone) must not
// starve it, and 43 ms of latency is what the web's audio has anyway. The
// browser keeps it silent until the player first touches or presses a key
// (the page resumes it then).
class WebAudioDevice final : public AudioDevice {
public:
    static constexpr int BUFFER_FRAMES = 2048;

    // The page's output, or none after saying once in the log that the game plays silent.
    static std::unique_ptr<AudioDevice> OpenOrWarn();
    ~WebAudioDevice() override;

    void Start(Mixer& mixer) override;
    void Shutdown() override;
    bool IsAudible() const override { return true; }
    std::string_view Name() const override { return "webaudio"; }

private:
    explicit WebAudioDevice(uint32_t device) : _device(device) {}
    static void Callback(void* unused, uint8_t* stream, int length);

    uint32_t _device;
    Mixer* _mixer = nullptr;
};

} // namespace Engine
