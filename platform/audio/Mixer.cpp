#include "platform/audio/Mixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/StreamWindow.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

struct alignas(64) Mixer::VoiceControl {
    // Written by the game thread only.
    std::atomic<uint32_t> sequence{0};
    std::atomic<const AudioClip*> clip{nullptr};
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<uint32_t> playSerial{0};
    std::atomic<uint32_t> stopSerial{0};
    // Written by the rendering thread only.
    std::atomic<uint32_t> finishedSerial{0};
    std::atomic<float> position{0.0f};
};

// What the renderer knows of a voice; touched by the rendering thread only.
struct Mixer::VoiceState {
    const AudioClip* clip = nullptr;
    double position = 0.0;
    float gain = 0.0f;
    float targetGain = 0.0f;
    float pitch = 1.0f;
    uint32_t serial = 0;
    bool loop = false;
    bool active = false;
    // The sound that was cut off, fading out over DECLICK_FRAMES.
    const AudioClip* tailClip = nullptr;
    double tailPosition = 0.0;
    float tailGain = 0.0f;
    float tailPitch = 1.0f;
    int tailRemaining = 0;
    bool tailLoop = false;
    // A streamed loop's windows, the play's and the tail's; none for a clip of samples.
    StreamWindow* window = nullptr;
    StreamWindow* tailWindow = nullptr;
};

namespace {

// Where a run takes its frames: a clip held whole, mono or stereo.
template <int CH>
struct HeldFrames {
    static constexpr int CHANNELS = CH;
    const int16_t* data;
    int64_t count;
    const int16_t* At(int64_t i) const { return data + i * CH; }
    const int16_t* After(int64_t i) const { return data + (i + 1 < count ? i + 1 : 0) * CH; }
    void Wrapped() {}
};

// Or a streamed stereo loop's window, which counts frames across passes of the
// loop, so each pass's first index is kept in it.
struct StreamedFrames {
    static constexpr int CHANNELS = 2;
    StreamWindow& window;
    int64_t count;
    const int16_t* At(int64_t i) const { return window.Frame(window.passStart + i); }
    const int16_t* After(int64_t i) const { return window.Frame(window.passStart + i + 1); }
    void Wrapped() { window.passStart += count; }
};

// Adds `frames` frames of `source` (linear interpolation between neighbours)
// into stereo `out`, ramping the gain by `gainStep` per frame. A non-looping
// clip stops at its end, leaving `position` at or past the frame count.
template <typename Frames>
int MixRun(Frames source, bool loop, double& position, double step, float gain, float gainStep, float* out,
           int frames) {
    constexpr int CH = Frames::CHANNELS;
    const int64_t count = source.count;
    const double end = static_cast<double>(count);
    // The clip's 16-bit values back to floats, folded into the gain.
    constexpr float UNIT = 1.0f / AudioClip::SAMPLE_SCALE;
    gain *= UNIT;
    gainStep *= UNIT;
    for (int i = 0; i < frames; ++i) {
        const int64_t i0 = static_cast<int64_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(i0));
        const bool hasNext = i0 + 1 < count || loop;
        // This frame's values are read before the next is asked for: a window may move on for it.
        const int16_t* first = source.At(i0);
        const float left0 = first[0];
        const float right0 = CH == 2 ? first[1] : 0.0f;
        const int16_t* next = hasNext ? source.After(i0) : nullptr;
        const float left1 = next ? next[0] : 0.0f;
        const float left = left0 + (left1 - left0) * frac;
        float right = left;
        if constexpr (CH == 2) {
            const float right1 = next ? next[1] : 0.0f;
            right = right0 + (right1 - right0) * frac;
        }
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        gain += gainStep;
        position += step;
        if (position >= end) {
            if (!loop) return i + 1;
            position = std::fmod(position, end);
            source.Wrapped();
        }
    }
    return frames;
}

// Moves `position` on by `frames` frames as MixRun does, without reading a sample:
// one multiply instead of a sum per frame, so the last bits may differ from a
// mixed run, but the same frames always give the same position.
void SkipRun(int64_t count, bool loop, double& position, double step, int frames) {
    const double end = static_cast<double>(count);
    position += step * frames;
    if (position >= end && loop) position = std::fmod(position, end);
}

// A streamed loop's window is left where it was: nothing is made for nobody.
// Should the voice be mixed again, its window starts over and makes its way
// to the voice's place in the loop.
void SkipClip(const AudioClip& clip, StreamWindow* window, bool loop, double& position, float pitch, int frames) {
    const int64_t count = clip.FrameCount();
    if (count <= 0) return;
    SkipRun(count, loop, position, static_cast<double>(pitch) * clip.SampleRate() / Mixer::SAMPLE_RATE,
            frames);
    if (window) window->passStart = -1;
}

int MixClip(const AudioClip& clip, StreamWindow* window, bool loop, double& position, float pitch, float gain,
            float gainStep, float* out, int frames) {
    const int64_t count = clip.FrameCount();
    if (count <= 0) return 0;
    const double step = static_cast<double>(pitch) * clip.SampleRate() / Mixer::SAMPLE_RATE;
    if (window) {
        if (window->passStart < 0) window->Restart();
        return MixRun(StreamedFrames{*window, count}, loop, position, step, gain, gainStep, out, frames);
    }
    if (clip.Channels() == 2)
        return MixRun(HeldFrames<2>{clip.Samples(), count}, loop, position, step, gain, gainStep, out, frames);
    return MixRun(HeldFrames<1>{clip.Samples(), count}, loop, position, step, gain, gainStep, out, frames);
}

// Whatever the game sends, the renderer works with numbers: a volume that is not one is
// silence, a pitch that is not one the recorded speed. Checked where the game hands them
// over and again once per voice per buffer, never per sample.
float SoundVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
float SoundPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
}

// Above the knee, the magnitude bends smoothly towards 1 and never reaches it.
float SoftClip(float magnitude) {
    constexpr float KNEE = Mixer::LIMITER_KNEE;
    return KNEE + (1.0f - KNEE) * std::tanh((magnitude - KNEE) / (1.0f - KNEE));
}

// A sample more than 1 dB over what the limiter lets through.
constexpr float ONE_DB_OVER = 1.12201845f;

} // namespace

Mixer::Mixer()
    : _controls(std::make_unique<VoiceControl[]>(MAX_VOICES)),
      _states(std::make_unique<VoiceState[]>(MAX_VOICES)) {
    _freeVoices.reserve(MAX_VOICES);
    for (int v = MAX_VOICES - 1; v >= 0; --v) _freeVoices.push_back(v);
}

Mixer::~Mixer() {
    for (int v = 0; v < MAX_VOICES; ++v) {
        ReleaseWindow(_states[v].window);
        ReleaseWindow(_states[v].tailWindow);
    }
}

void Mixer::ReleaseWindow(StreamWindow*& window) {
    if (window) window->Release();
    window = nullptr;
}

// ---- game thread ----------------------------------------------------------------

void Mixer::BeginWrite(VoiceControl& control) {
    control.sequence.store(control.sequence.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void Mixer::EndWrite(VoiceControl& control) {
    control.sequence.store(control.sequence.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

int Mixer::AcquireVoice() {
    if (_freeVoices.empty()) return -1;
    const int voice = _freeVoices.back();
    _freeVoices.pop_back();
    ++_inUse;
    if (voice + 1 > _voiceLimit.load(std::memory_order_relaxed))
        _voiceLimit.store(voice + 1, std::memory_order_release);
    return voice;
}

void Mixer::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= MAX_VOICES) return;
    Stop(voice);
    // Keep the free list ordered so the lowest voice is handed out first.
    _freeVoices.insert(std::upper_bound(_freeVoices.begin(), _freeVoices.end(), voice, std::greater<int>()),
                       voice);
    --_inUse;
}

uint32_t Mixer::Play(int voice, const AudioClip* clip, float volume, float pitch, bool loop) {
    assert(voice >= 0 && voice < MAX_VOICES);
    VoiceControl& c = _controls[voice];
    uint32_t serial = c.playSerial.load(std::memory_order_relaxed) + 1;
    if (serial == 0) serial = 1;
    BeginWrite(c);
    c.clip.store(clip, std::memory_order_release);
    c.volume.store(SoundVolume(volume), std::memory_order_release);
    c.pitch.store(SoundPitch(pitch), std::memory_order_release);
    c.loop.store(loop, std::memory_order_release);
    c.playSerial.store(serial, std::memory_order_release);
    EndWrite(c);
    return serial;
}

void Mixer::Stop(int voice) {
    if (voice < 0 || voice >= MAX_VOICES) return;
    VoiceControl& c = _controls[voice];
    BeginWrite(c);
    c.stopSerial.store(c.playSerial.load(std::memory_order_relaxed), std::memory_order_release);
    EndWrite(c);
}

void Mixer::SetVolume(int voice, float volume) {
    VoiceControl& c = _controls[voice];
    BeginWrite(c);
    c.volume.store(SoundVolume(volume), std::memory_order_release);
    EndWrite(c);
}

void Mixer::SetPitch(int voice, float pitch) {
    VoiceControl& c = _controls[voice];
    BeginWrite(c);
    c.pitch.store(SoundPitch(pitch), std::memory_order_release);
    EndWrite(c);
}

void Mixer::SetLoop(int voice, bool loop) {
    VoiceControl& c = _controls[voice];
    BeginWrite(c);
    c.loop.store(loop, std::memory_order_release);
    EndWrite(c);
}

bool Mixer::HasFinished(int voice, uint32_t serial) const {
    return _controls[voice].finishedSerial.load(std::memory_order_acquire) == serial;
}

float Mixer::Position(int voice) const { return _controls[voice].position.load(std::memory_order_relaxed); }

void Mixer::SetMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

// ---- rendering thread -------------------------------------------------------------

void Mixer::Sync(int voice) {
    VoiceControl& c = _controls[voice];
    VoiceState& s = _states[voice];
    const uint32_t before = c.sequence.load(std::memory_order_acquire);
    if (before & 1u) return; // the game is writing: keep the last snapshot
    const AudioClip* clip = c.clip.load(std::memory_order_acquire);
    const float volume = SoundVolume(c.volume.load(std::memory_order_acquire));
    const float pitch = SoundPitch(c.pitch.load(std::memory_order_acquire));
    const bool loop = c.loop.load(std::memory_order_acquire);
    const uint32_t playSerial = c.playSerial.load(std::memory_order_acquire);
    const uint32_t stopSerial = c.stopSerial.load(std::memory_order_acquire);
    if (c.sequence.load(std::memory_order_relaxed) != before) return; // torn: try next buffer

    const bool cutOff = s.active && (playSerial != s.serial || stopSerial == s.serial);
    if (cutOff) {
        ReleaseWindow(s.tailWindow);
        s.tailWindow = s.window;
        s.window = nullptr;
        s.tailClip = s.clip;
        s.tailPosition = s.position;
        s.tailGain = s.gain;
        s.tailPitch = s.pitch;
        s.tailLoop = s.loop;
        s.tailRemaining = DECLICK_FRAMES;
        s.active = false;
    }
    if (playSerial != s.serial) {
        ReleaseWindow(s.window);
        s.serial = playSerial;
        s.clip = clip;
        s.position = 0.0;
        s.gain = volume;
        s.active = clip != nullptr && stopSerial != playSerial;
        c.position.store(0.0f, std::memory_order_relaxed);
    }
    s.targetGain = volume;
    s.pitch = pitch;
    s.loop = loop;
}

void Mixer::MixVoice(int voice, float* out, int frames) {
    VoiceState& s = _states[voice];
    if (s.tailRemaining > 0 && s.tailClip && s.tailClip->IsReady() && (s.tailWindow || !s.tailClip->Loop())) {
        const int run = std::min(frames, s.tailRemaining);
        const float step = -s.tailGain / static_cast<float>(s.tailRemaining);
        if (out)
            MixClip(*s.tailClip, s.tailWindow, s.tailLoop, s.tailPosition, s.tailPitch, s.tailGain, step, out, run);
        else
            SkipClip(*s.tailClip, s.tailWindow, s.tailLoop, s.tailPosition, s.tailPitch, run);
        s.tailGain += step * static_cast<float>(run);
        s.tailRemaining -= run;
    } else {
        s.tailRemaining = 0;
    }
    if (s.tailRemaining == 0) ReleaseWindow(s.tailWindow);
    if (!s.active || !s.clip->IsReady()) return; // a clip still being made holds at its start
    if (s.clip->Loop() && !s.window) {
        s.window = s.clip->ClaimWindow();
        if (!s.window) return; // every window of the loop is playing: this voice holds at its place
        s.window->passStart = -1;
    }
    const float gainStep = (s.targetGain - s.gain) / static_cast<float>(frames);
    if (out)
        MixClip(*s.clip, s.window, s.loop, s.position, s.pitch, s.gain, gainStep, out, frames);
    else
        SkipClip(*s.clip, s.window, s.loop, s.position, s.pitch, frames);
    s.gain = s.targetGain;
    VoiceControl& c = _controls[voice];
    if (!s.loop && s.position >= static_cast<double>(s.clip->FrameCount())) {
        s.active = false;
        ReleaseWindow(s.window);
        c.position.store(static_cast<float>(s.clip->Length()), std::memory_order_relaxed);
        c.finishedSerial.store(s.serial, std::memory_order_release);
        return;
    }
    c.position.store(static_cast<float>(s.position / s.clip->SampleRate()), std::memory_order_relaxed);
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * CHANNELS, 0.0f);
    if (frames <= 0) return;
    const int limit = _voiceLimit.load(std::memory_order_acquire);
    for (int v = 0; v < limit; ++v) {
        Sync(v);
        MixVoice(v, out, frames);
    }
    Limit(out, frames * CHANNELS);
}

void Mixer::Limit(float* out, int samples) {
    const float master = _masterVolume.load(std::memory_order_relaxed);
    float peak = 0.0f;
    int64_t reduced = 0;
    // A sound whose own samples are not numbers (a broken clip made in code) drops out here.
    for (int i = 0; i < samples; ++i) {
        const float mixed = out[i] * master;
        if (!std::isfinite(mixed)) {
            out[i] = 0.0f;
            continue;
        }
        const float magnitude = std::fabs(mixed);
        peak = std::max(peak, magnitude);
        if (magnitude <= LIMITER_KNEE) {
            out[i] = mixed;
            continue;
        }
        const float limited = SoftClip(magnitude);
        reduced += magnitude > limited * ONE_DB_OVER ? 1 : 0;
        out[i] = std::copysign(limited, mixed);
    }
    if (_meterClearAsked.exchange(false, std::memory_order_acq_rel)) {
        _meterPeak.store(0.0f, std::memory_order_relaxed);
        _meterSamples.store(0, std::memory_order_relaxed);
        _meterReduced.store(0, std::memory_order_relaxed);
    }
    _meterPeak.store(std::max(peak, _meterPeak.load(std::memory_order_relaxed)), std::memory_order_relaxed);
    _meterReduced.store(_meterReduced.load(std::memory_order_relaxed) + reduced, std::memory_order_relaxed);
    _meterSamples.store(_meterSamples.load(std::memory_order_relaxed) + samples, std::memory_order_release);
}

Mixer::LimiterMeter Mixer::Meter() const {
    LimiterMeter meter;
    meter.samples = _meterSamples.load(std::memory_order_acquire);
    meter.peak = _meterPeak.load(std::memory_order_relaxed);
    meter.reducedOverOneDb = _meterReduced.load(std::memory_order_relaxed);
    return meter;
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    const int limit = _voiceLimit.load(std::memory_order_acquire);
    for (int v = 0; v < limit; ++v) {
        Sync(v);
        MixVoice(v, nullptr, frames);
    }
}

} // namespace Engine
