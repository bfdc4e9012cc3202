#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class LoopSource;
class StreamWindow;

// A sound asset: interleaved samples (one or two channels) at its own sample
// rate, handed in as floats and kept as 16-bit values, half the memory (a
// long music loop held whole is megabytes) for a rounding far below hearing. A clip may be made empty and filled later, once, from another
// thread (music is rendered in the background): until then it reads as not
// ready, and an output asked to play it holds at its start until it is.
//
// A long stereo loop may instead be filled with a source that makes its frames
// as they play (PublishLoop): it then holds no samples, only a few windows onto
// the loop, one for each voice playing it at once.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    ~AudioClip();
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
    // Fills a stereo clip made empty with a loop made as it plays; likewise once.
    void PublishLoop(std::unique_ptr<const LoopSource> source);
    // The loop's source once the clip was filled so, else none.
    const LoopSource* Loop() const { return IsReady() ? _loop.get() : nullptr; }
    // A window onto the loop for one voice, none when all are taken (mixing thread).
    StreamWindow* ClaimWindow() const;
    // How many voices may play a streamed loop at once (a play and the fading end of one cut off).
    static constexpr int LOOP_WINDOWS = 2;
    // A float sample as the clip keeps it.
    static int16_t ToSixteenBits(float sample);
    void WaitUntilReady() const;

    // Which audio system keeps this clip alive for its voices (game thread only).
    uint64_t RetainedBy() const { return _retainedBy; }
    void SetRetainedBy(uint64_t systemId) const { _retainedBy = systemId; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
    std::unique_ptr<const LoopSource> _loop;
    std::vector<std::unique_ptr<StreamWindow>> _windows;
    std::atomic<int64_t> _frameCount{0};
    std::atomic<bool> _published{false};
    std::atomic<bool> _publishing{false};
    mutable uint64_t _retainedBy = 0;
};

} // namespace Engine
