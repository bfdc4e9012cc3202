#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

// A virtual device: every Advance mixes exactly as many frames as the real time
// given amounts to, so a sound stops playing exactly when it would have ended on
// a speaker, and the same frame times give the same result every run. Without
// a listener (tests, the headless sound test) the voices only move on: nothing
// is mixed that nobody would hear.
class VirtualAudioDevice final : public AudioDevice {
public:
    using Listener = std::function<void(const float* interleaved, int frames)>;
    static constexpr int CHUNK_FRAMES = 1024;

    VirtualAudioDevice();
    ~VirtualAudioDevice() override;

    void Start(Mixer& mixer) override;
    void Shutdown() override;
    void Advance(float realSeconds) override;
    bool IsAudible() const override { return false; }
    std::string_view Name() const override { return "virtual"; }

    // Called with every mixed chunk; empty to discard (the default).
    void SetListener(Listener listener) { _listener = std::move(listener); }
    int64_t FramesRendered() const { return _framesRendered; }

private:
    Mixer* _mixer = nullptr;
    std::unique_ptr<float[]> _buffer;
    double _elapsed = 0.0;
    int64_t _framesRendered = 0;
    Listener _listener;
};

} // namespace Engine
