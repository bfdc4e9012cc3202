/*
 * Fills a clip once and hands it to other threads: samples and frame count are written before the
 * release store to _published, so a reader that sees the flag set also sees both.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _channels(std::clamp(channels, 1, 2)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, channels) {
    Publish(std::move(samples));
}

void AudioClip::Publish(std::vector<float> samples) {
    // A later caller returns at once, perhaps before the first has finished publishing.
    if (_publishing.exchange(true, std::memory_order_acq_rel)) return;
    // Drops an incomplete last frame: 7 stereo samples become 6, or 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(_channels));
    _samples = std::move(samples);
    _frameCount.store(static_cast<int64_t>(_samples.size()) / _channels, std::memory_order_release);
    _published.store(true, std::memory_order_release);
    _published.notify_all();
}

void AudioClip::WaitUntilReady() const { _published.wait(false, std::memory_order_acquire); }

} // namespace Engine
