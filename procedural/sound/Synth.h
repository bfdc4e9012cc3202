#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace Quillfen::Content {

// The building blocks of the game's own sounds: oscillators, noise, filters,
// envelopes and a small reverb. Everything is plain arithmetic on floats at the
// mixer's rate, deterministic (its own noise source, no global random state),
// and safe to use from a worker thread.
class Synth {
public:
    static constexpr int RATE = 48000;
    static constexpr float PI = 3.14159265358979f;
    static constexpr float TWO_PI = 6.28318530717959f;

    // White noise in [-1, 1] from a seeded xorshift.
    struct Noise {
        uint32_t state = 0x12345u;
        explicit Noise(uint32_t seed = 0x12345u) : state(seed ? seed : 1u) {}
        float Next();
        // Uniform in [0, 1).
        float Unit();
    };

    // A phase accumulator with band-limited shapes (polyBLEP edges).
    struct Oscillator {
        double phase = 0.0; // in cycles
        float Sine(float hz);
        float Saw(float hz);
        float Square(float hz, float width = 0.5f);
        float Triangle(float hz);
    };

    // State-variable filter (topology-preserving): low, band and high outputs at once.
    // Its coefficients are only recomputed when the cutoff has moved by more
    // than a fraction of a percent, so sweeps stay cheap.
    struct Filter {
        float ic1 = 0.0f;
        float ic2 = 0.0f;
        float low = 0.0f;
        float band = 0.0f;
        float high = 0.0f;
        // resonance: 0.5 is gentle, 5 rings.
        void Process(float input, float cutoffHz, float resonance = 0.707f);

    private:
        float _cutoff = -1.0f;
        float _resonance = -1.0f;
        float _k = 1.0f, _a1 = 0.0f, _a2 = 0.0f, _a3 = 0.0f;
    };

    // Stereo room: parallel combs into allpasses per side (slightly different lengths).
    class Reverb {
    public:
        Reverb(float roomSize = 0.8f, float damping = 0.3f);
        // Adds the wet signal of `inL`/`inR` into `outL`/`outR`.
        void Process(float inL, float inR, float wet, float& outL, float& outR);

    private:
        struct Line {
            std::vector<float> buffer;
            int index = 0;
            float store = 0.0f;
        };
        static float Comb(Line& line, float input, float feedback, float damping);
        static float Allpass(Line& line, float input);
        Line _combs[2][6];
        Line _allpasses[2][3];
        float _feedback;
        float _damping;
    };

    static float PolyBlep(double t, double dt);
    // sin(2 pi x) for x in cycles (any value); a polynomial good to about 1e-4.
    static float SinCycles(float x);
    static float MidiToHz(float note);
    // 0 -> 1 over `attack`, then exponential fall with time constant `decay`.
    static float Pluck(float t, float attack, float decay);
    // Attack, hold at 1, release over `release` ending at `length`.
    static float Gate(float t, float attack, float release, float length);
    // Soft saturation, unity slope at 0.
    static float Drive(float x, float amount);
    static float Pan(float position, bool right); // constant power, position in [-1, 1]

    // A gentle 15 Hz high-pass, sample by sample: takes out any constant offset.
    struct DcBlocker {
        static constexpr float R = 1.0f - TWO_PI * 15.0f / RATE;
        float previousIn = 0.0f;
        float previousOut = 0.0f;
        float Process(float in) {
            const float out = in - previousIn + R * previousOut;
            previousIn = in;
            previousOut = out;
            return out;
        }
    };
    // Removes any constant offset (a pulse wave's, say) with a DcBlocker per channel.
    static void BlockDc(std::vector<float>& samples, int channels);
    // Scales so the largest magnitude is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
    // Brings the rare peaks of a loop down to `ceiling` below its largest, both
    // channels alike, leaving everything quieter as it was: the gain glides down
    // just before a peak (no step) and back up over a fraction of a second. The
    // loop is treated as endless, so its seam stays exact.
    static void TameLoopPeaks(std::vector<float>& loop, int channels, float ceilingDb);
    // TameLoopPeaks's parts, for whoever tames a loop without holding it whole:
    // the ceiling under a loop's `largest` magnitude; how much the gain may
    // rise per frame towards a peak ahead; how fast it recovers after one.
    static float PeakCeiling(float largest, float ceilingDb);
    static float PeakAttackStep();
    static float PeakRelease();
    // Linear ramps at both ends (frames, for interleaved `channels`).
    static void FadeEdges(std::vector<float>& samples, int channels, int fadeInFrames, int fadeOutFrames);

    // exp(-t / tau): what is left of a sound that dies away with time constant `tau`.
    static float Decay(float t, float tau) { return std::exp(-t / tau); }

    // Renders `seconds` of mono sound, calling `sample(t)` once per frame in order.
    template <typename F> static std::vector<float> RenderMono(float seconds, F sample) {
        const int frames = static_cast<int>(seconds * RATE);
        std::vector<float> out(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) out[static_cast<size_t>(i)] = sample(static_cast<float>(i) / RATE);
        return out;
    }

    // A mono effect made ready to play: no offset, peak level, and short edge
    // ramps so that it neither starts nor ends on a step.
    static std::vector<float> FinishEffect(std::vector<float> samples, float peak) {
        BlockDc(samples, 1);
        Normalize(samples, peak);
        FadeEdges(samples, 1, 24, 480);
        return samples;
    }
};

} // namespace Quillfen::Content
