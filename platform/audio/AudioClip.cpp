/*
 * Fills a clip once, with converted samples or a streamed loop, and hands it to other threads.
 * Both ways in compete for _publishing, and the first to set it wins. The data is written next and
 * _published last, with release order, so a thread that sees the clip ready also sees its
 * contents.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/LoopSource.h"
#include "platform/audio/StreamWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

// Rounded to the nearest step; past full scale it is held at the edge, and what is not a number is silence.
int16_t AudioClip::ToSixteenBits(float sample) {
    if (std::isnan(sample)) return 0;
    const float scaled = std::nearbyint(sample * AudioClip::SAMPLE_SCALE);
    // 1.0 scales to 32768, one more than int16_t holds, so it becomes 32767.
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// The rate is at least 1 because Length divides by it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _channels(std::clamp(channels, 1, 2)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, channels) {
    Publish(std::move(samples));
}

void AudioClip::Publish(std::vector<float> samples) {
    if (_publishing.exchange(true, std::memory_order_acq_rel)) return;
    // Drops an incomplete last frame: 7 stereo values become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(_channels));
    std::vector<int16_t> kept(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) kept[i] = ToSixteenBits(samples[i]);
    // Swapping frees the floats now; clear() would keep their memory.
    std::vector<float>().swap(samples);
    _samples = std::move(kept);
    _frameCount.store(static_cast<int64_t>(_samples.size()) / _channels, std::memory_order_release);
    _published.store(true, std::memory_order_release);
    _published.notify_all();
}

AudioClip::~AudioClip() = default;

void AudioClip::PublishLoop(std::unique_ptr<const LoopSource> source) {
    // The exchange comes last, so a refused source leaves the clip free to be filled later.
    if (!source || _channels != 2 || _publishing.exchange(true, std::memory_order_acq_rel)) return;
    for (int i = 0; i < LOOP_WINDOWS; ++i) _windows.push_back(std::make_unique<StreamWindow>(source->NewReader()));
    _loop = std::move(source);
    _frameCount.store(_loop->FrameCount(), std::memory_order_release);
    _published.store(true, std::memory_order_release);
    _published.notify_all();
}

StreamWindow* AudioClip::ClaimWindow() const {
    for (const auto& window : _windows)
        if (window->TryClaim()) return window.get();
    return nullptr;
}

// Returns at once when already published; blocks for as long as nothing fills the clip.
void AudioClip::WaitUntilReady() const { _published.wait(false, std::memory_order_acquire); }

} // namespace Engine
