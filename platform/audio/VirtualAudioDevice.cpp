#include "platform/audio/VirtualAudioDevice.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

VirtualAudioDevice::VirtualAudioDevice()
    : _buffer(std::make_unique<float[]>(static_cast<size_t>(CHUNK_FRAMES) * Mixer::CHANNELS)) {}

VirtualAudioDevice::~VirtualAudioDevice() = default;

void VirtualAudioDevice::Start(Mixer& mixer) { _mixer = &mixer; }

void VirtualAudioDevice::Shutdown() { _mixer = nullptr; }

void VirtualAudioDevice::Advance(float realSeconds) {
    if (!_mixer || !(realSeconds > 0.0f)) return;
    _elapsed += realSeconds;
    // Frames owed up to now, to the nearest: frame times arrive as floats (0.02f is a
    // hair under 0.02), and rounding down would end a sound a whole frame late.
    const int64_t target = std::llround(_elapsed * Mixer::SAMPLE_RATE);
    while (_framesRendered < target) {
        const int frames = static_cast<int>(std::min<int64_t>(CHUNK_FRAMES, target - _framesRendered));
        if (_listener) {
            _mixer->Render(_buffer.get(), frames);
            _listener(_buffer.get(), frames);
        } else {
            _mixer->Skip(frames);
        }
        _framesRendered += frames;
    }
}

} // namespace Engine
