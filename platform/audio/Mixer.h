#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class StreamWindow;

// Our own mixer: a fixed set of voices summed into interleaved float stereo.
//
// Hand-over between the game thread and the thread that renders (the audio
// device's thread, or the game thread itself for the virtual device): each voice
// has a small control block of atomics that only the game thread writes, framed
// by a sequence counter (a seqlock). The renderer reads a block at the start of
// every buffer; if the game is in the middle of writing it, the renderer keeps
// the previous snapshot for one more buffer. Neither side ever waits, locks or
// allocates. The only things that flow back are the serial of the play that
// reached its end and the playback position, each a single atomic.
//
// The sum passes a soft limiter on its way out: below its knee (-1.9 dBFS) a
// sample is untouched; above it the sample bends towards full scale. A mix
// with headroom only grazes it; the meter tells how hard it works.
//
// Nothing that is not a number reaches the speaker: a volume that is not one
// mixes as silence, a pitch that is not one as the recorded speed, and a sample
// that is not one (from a broken clip) drops out of the mix.
//
// Clips are not owned here: whoever starts a voice keeps its clip alive for as
// long as this mixer may read it (AudioSystem retains every clip it has played).
class Mixer {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    static constexpr int MAX_VOICES = 256;
    // A stopped or restarted sound fades out over this many frames instead of clicking.
    static constexpr int DECLICK_FRAMES = 128;
    static constexpr float MAX_PITCH = 8.0f;
    // Lower pitches play at this one (five octaves down): at 0 a sound would never end.
    static constexpr float MIN_PITCH = 1.0f / 32.0f;
    // Where the limiter starts to bend the mix.
    static constexpr float LIMITER_KNEE = 0.8f;

    // What reached the limiter since the meter was last cleared, in samples of
    // either channel: the largest, how many, and how many it took more than 1 dB off.
    struct LimiterMeter {
        float peak = 0.0f;
        int64_t samples = 0;
        int64_t reducedOverOneDb = 0;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- game thread ----
    // A voice of its own for one output; -1 when every voice is taken.
    int AcquireVoice();
    void ReleaseVoice(int voice);
    // Starts `clip` from its beginning and returns the serial of this play.
    uint32_t Play(int voice, const AudioClip* clip, float volume, float pitch, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    // True once the play with this serial has reached the end of its clip.
    bool HasFinished(int voice, uint32_t serial) const;
    // Seconds into the clip as last mixed.
    float Position(int voice) const;
    void SetMasterVolume(float volume);
    int VoicesInUse() const { return _inUse; }
    // The meter as the renderer left it after its last buffer.
    LimiterMeter Meter() const;
    // Starts the meter afresh with the next buffer.
    void ClearMeter() { _meterClearAsked.store(true, std::memory_order_release); }

    // ---- rendering thread ----
    // Mixes `frames` frames of interleaved stereo into `out` (overwritten).
    void Render(float* out, int frames);
    // Plays `frames` frames without mixing them: every voice moves on and ends
    // when it would have, for a device nobody listens to.
    void Skip(int frames);

private:
    struct VoiceControl;
    struct VoiceState;

    void Sync(int voice);
    // Mixes into `out`, or only moves the voice on when `out` is null.
    void MixVoice(int voice, float* out, int frames);
    void BeginWrite(VoiceControl& control);
    void EndWrite(VoiceControl& control);
    void Limit(float* out, int samples);
    static void ReleaseWindow(StreamWindow*& window);

    std::unique_ptr<VoiceControl[]> _controls;
    std::unique_ptr<VoiceState[]> _states;
    std::vector<int> _freeVoices; // game thread; lowest index on top
    std::atomic<int> _voiceLimit{0};
    std::atomic<float> _masterVolume{1.0f};
    int _inUse = 0;
    // Written by the rendering thread only, but for the clearing request.
    std::atomic<bool> _meterClearAsked{false};
    std::atomic<float> _meterPeak{0.0f};
    std::atomic<int64_t> _meterSamples{0};
    std::atomic<int64_t> _meterReduced{0};
};

} // namespace Engine
