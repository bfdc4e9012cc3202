/*
 * Makes and shapes audio one float sample at a time. The noise, oscillators, filter and reverb
 * carry state from call to call, so an instance serves one signal and expects one call per sample,
 * in order; the envelopes, drive and pan depend on their arguments alone. The later functions
 * rework a whole interleaved buffer in place. Offset removal belongs before scaling, because it
 * shifts the peaks that scaling measures.
 */
#include "procedural/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

float Synth::Noise::Next() { return Unit() * 2.0f - 1.0f; }

float Synth::Noise::Unit() {
    // A zero state would stay zero through all three steps, which is why the constructor turns a
    // zero seed into 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and never rounds up
    // to 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

// Rounds off a jump of 2 at the phase wrap, over one step `dt` on either side. With dt = 0.01, t =
// 0.005 gives -0.25 and t = 0.995 gives 0.25; further from the wrap it is 0.
float Synth::PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0f;
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

float Synth::SinCycles(float x) {
    // Fold to [-0.5, 0.5), then a parabola refined once (error about 1e-3 -> 1e-4 after the fix-up).
    x -= std::floor(x + 0.5f);
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

float Synth::Oscillator::Sine(float hz) {
    const float value = SinCycles(static_cast<float>(phase));
    phase += hz / RATE;
    phase -= std::floor(phase);
    return value;
}

float Synth::Oscillator::Saw(float hz) {
    const double dt = std::fabs(hz) / RATE;
    // The saw drops at the wrap, so the correction is subtracted: at phase 0 the raw -1 becomes 0,
    // halfway down the jump.
    const float value = static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
    phase += hz / RATE;
    phase -= std::floor(phase);
    return value;
}

float Synth::Oscillator::Square(float hz, float width) {
    const double dt = std::fabs(hz) / RATE;
    float value = phase < width ? 1.0f : -1.0f;
    value += PolyBlep(phase, dt);
    // The falling edge is at phase == width; moving it to 0 lets PolyBlep serve it too, with the
    // opposite sign. Width 0.25 at phase 0.25 gives 1.0, which floor wraps to 0.
    double shifted = phase + 1.0 - width;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    phase += hz / RATE;
    phase -= std::floor(phase);
    return value;
}

float Synth::Oscillator::Triangle(float hz) {
    const float p = static_cast<float>(phase);
    const float value = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    phase += hz / RATE;
    phase -= std::floor(phase);
    return value;
}

void Synth::Filter::Process(float input, float cutoffHz, float resonance) {
    // The cap of 21600 Hz stays below half the rate, where the tan below would blow up.
    const float cutoff = std::clamp(cutoffHz, 10.0f, RATE * 0.45f);
    // `_cutoff` starts at -1, which makes the right side negative, so the first call always
    // computes the coefficients.
    if (std::fabs(cutoff - _cutoff) > _cutoff * 0.003f || resonance != _resonance) {
        _cutoff = cutoff;
        _resonance = resonance;
        const float g = std::tan(PI * cutoff / RATE);
        _k = 1.0f / std::max(0.05f, resonance);
        _a1 = 1.0f / (1.0f + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    const float v3 = input - ic2;
    const float v1 = _a1 * ic1 + _a2 * v3;
    const float v2 = ic2 + _a2 * ic1 + _a3 * v3;
    // The states move on only now, since v1 and v2 both need the old pair.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = input - _k * v1 - v2;
}

// Feedback spans 0.7 to 0.98, below 1 so that the echoes die away; a room size of 0.8 gives 0.924.
Synth::Reverb::Reverb(float roomSize, float damping)
    : _feedback(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), _damping(std::clamp(damping, 0.0f, 1.0f)) {
    static constexpr int COMBS[6] = {1557, 1617, 1491, 1422, 1277, 1356};
    static constexpr int ALLPASSES[3] = {556, 441, 341};
    for (int side = 0; side < 2; ++side) {
        const int spread = side * 23;
        for (int i = 0; i < 6; ++i)
            _combs[side][i].buffer.assign(static_cast<size_t>(COMBS[i] + spread), 0.0f);
        for (int i = 0; i < 3; ++i)
            _allpasses[side][i].buffer.assign(static_cast<size_t>(ALLPASSES[i] + spread), 0.0f);
    }
}

float Synth::Reverb::Comb(Line& line, float input, float feedback, float damping) {
    float& slot = line.buffer[static_cast<size_t>(line.index)];
    const float output = slot;
    // A low-pass inside the loop dulls each repeat further. At damping 1 the store never leaves 0,
    // so nothing is fed back.
    line.store = output * (1.0f - damping) + line.store * damping;
    slot = input + line.store * feedback;
    if (++line.index >= static_cast<int>(line.buffer.size())) line.index = 0;
    return output;
}

float Synth::Reverb::Allpass(Line& line, float input) {
    float& slot = line.buffer[static_cast<size_t>(line.index)];
    const float buffered = slot;
    const float output = buffered - input;
    slot = input + buffered * 0.5f;
    if (++line.index >= static_cast<int>(line.buffer.size())) line.index = 0;
    return output;
}

void Synth::Reverb::Process(float inL, float inR, float wet, float& outL, float& outR) {
    const float input[2] = {inL, inR};
    float* outputs[2] = {&outL, &outR};
    for (int side = 0; side < 2; ++side) {
        // Each side hears some of the other: 1 on the left and 0 on the right feed 0.08 and 0.04.
        const float mono = (input[0] + input[1]) * 0.5f * 0.08f + input[side] * 0.04f;
        float sum = 0.0f;
        for (Line& comb : _combs[side]) sum += Comb(comb, mono, _feedback, _damping);
        for (Line& allpass : _allpasses[side]) sum = Allpass(allpass, sum);
        *outputs[side] += sum * wet;
    }
}

float Synth::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Synth::Pluck(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Synth::Gate(float t, float attack, float release, float length) {
    if (t < 0.0f || t >= length) return 0.0f;
    float level = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float untilEnd = length - t;
    // The ramps multiply where they overlap: attack, release and length all 0.1 give 0.25 at t =
    // 0.05. A release of 0 never divides, as untilEnd is above 0 here.
    if (untilEnd < release) level *= untilEnd / release;
    return level;
}

float Synth::Drive(float x, float amount) { return std::tanh(x * amount) / std::max(1.0f, amount); }

float Synth::Pan(float position, bool right) {
    const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * 0.25f * PI;
    return right ? std::sin(angle) : std::cos(angle);
}

void Synth::BlockDc(std::vector<float>& samples, int channels) {
    for (int c = 0; c < channels; ++c) {
        DcBlocker blocker;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels))
            samples[i] = blocker.Process(samples[i]);
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

namespace {
constexpr float PEAK_ATTACK_SECONDS = 0.003f;
constexpr float PEAK_RELEASE_SECONDS = 0.15f;
} // namespace

float Synth::PeakCeiling(float largest, float ceilingDb) { return largest * std::pow(10.0f, -ceilingDb / 20.0f); }

float Synth::PeakAttackStep() { return 1.0f / (PEAK_ATTACK_SECONDS * RATE); }

float Synth::PeakRelease() { return 1.0f - std::exp(-1.0f / (PEAK_RELEASE_SECONDS * RATE)); }

void Synth::TameLoopPeaks(std::vector<float>& loop, int channels, float ceilingDb) {
    const size_t frames = loop.size() / static_cast<size_t>(channels);
    if (frames == 0) return;
    float largest = 0.0f;
    for (float s : loop) largest = std::max(largest, std::fabs(s));
    const float ceiling = PeakCeiling(largest, ceilingDb);
    if (!(ceiling > 0.0f)) return;
    // The gain each frame needs to stay under the ceiling.
    std::vector<float> gain(frames, 1.0f);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const float magnitude = std::fabs(loop[i * static_cast<size_t>(channels) + static_cast<size_t>(c)]);
            // A frame takes the lowest gain any of its channels needs, so the balance between them
            // holds.
            if (magnitude > ceiling) gain[i] = std::min(gain[i], ceiling / magnitude);
        }
    // Each way round the loop twice, writing only the second time: by then the
    // glide has seen what wraps past the seam.
    const float attackStep = PeakAttackStep();
    float next = 1.0f;
    for (int round = 0; round < 2; ++round)
        for (size_t i = frames; i-- > 0;) {
            // Going backwards lets a frame know of the peak after it. At 1/144 per frame, a peak
            // that needs 0.5 starts the glide 72 frames early.
            const float g = std::min(gain[i], next + attackStep); // falls in a line towards the peak ahead
            if (round == 1) gain[i] = g;
            next = g;
        }
    const float release = PeakRelease();
    float previous = 1.0f;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < frames; ++i) {
            // Each frame closes about 0.00014 of the gap to 1; the min keeps every limit set by
            // the backward pass.
            const float g = std::min(gain[i], previous + (1.0f - previous) * release);
            if (round == 1) gain[i] = g;
            previous = g;
        }
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) loop[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= gain[i];
}

void Synth::FadeEdges(std::vector<float>& samples, int channels, int fadeInFrames, int fadeOutFrames) {
    const int frames = static_cast<int>(samples.size()) / channels;
    // The first frame is multiplied by 0. A length of 0 skips the loop and so the division; where
    // the two fades overlap, their ramps multiply.
    for (int i = 0; i < std::min(fadeInFrames, frames); ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] *= static_cast<float>(i) / fadeInFrames;
    for (int i = 0; i < std::min(fadeOutFrames, frames); ++i) {
        const int frame = frames - 1 - i;
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(frame * channels + c)] *= static_cast<float>(i) / fadeOutFrames;
    }
}

} // namespace Quillfen::Content
