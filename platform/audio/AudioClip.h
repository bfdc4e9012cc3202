#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A sound asset: interleaved samples (one or two channels) at its own sample
// rate, handed in as floats and kept as 16-bit values, half the memory (the
// long music loops are most of the game's heap) for a rounding far below
// hearing. A clip may be made empty and filled later, once, from another
// thread (music is rendered in the background): until then it reads as not
// ready, and an output asked to play it holds at its start until it is.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }

    bool IsReady() const { return _published.load(std::memory_order_acquire); }
    // Frames of the clip; 0 until it is ready.
    int64_t FrameCount() const { return _frameCount.load(std::memory_order_acquire); }
    // Length in seconds; 0 until it is ready.
    double Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    // Valid once the clip is ready (FrameCount() * Channels() values); each
    // is SAMPLE_SCALE times the float it was made from.
    static constexpr float SAMPLE_SCALE = 32768.0f;
    const int16_t* Samples() const { return _samples.data(); }
    // One of them as the float it stands for, in [-1, 1).
    float Sample(int64_t index) const { return static_cast<float>(_samples[static_cast<size_t>(index)]) / SAMPLE_SCALE; }

    // Fills a clip made empty. Safe from any thread; only the first call counts.
    void Publish(std::vector<float> samples);
    void WaitUntilReady() const;

    // Which audio system keeps this clip alive for its voices (game thread only).
    uint64_t RetainedBy() const { return _retainedBy; }
    void SetRetainedBy(uint64_t systemId) const { _retainedBy = systemId; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
    std::atomic<int64_t> _frameCount{0};
    std::atomic<bool> _published{false};
    std::atomic<bool> _publishing{false};
    mutable uint64_t _retainedBy = 0;
};

} // namespace Engine
