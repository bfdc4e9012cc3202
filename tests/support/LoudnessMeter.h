#pragma once

// How loud a stereo mix sounds to a listener, the way broadcasters measure it:
// both channels K-weighted (a high shelf for the head, a high-pass for the
// ear), their mean square taken over 400 ms blocks that start every 100 ms,
// and the blocks averaged in power. Blocks below -70 LUFS are silence and
// blocks more than 10 LU below the average of the rest are pauses; neither
// counts. A full-scale 1 kHz sine in both channels reads 0 LUFS.

#include <cmath>
#include <cstddef>
#include <vector>

namespace Testing {

class LoudnessMeter {
public:
    static constexpr double ABSOLUTE_GATE = -70.0;
    static constexpr double RELATIVE_GATE = -10.0;
    // No blocks above the gates: the mix is silent.
    static constexpr double SILENCE = -HUGE_VAL;

    explicit LoudnessMeter(int sampleRate)
        : _shelf(Shelf(sampleRate)), _highPass(HighPass(sampleRate)),
          _stepFrames(static_cast<size_t>(sampleRate) / 10) {}

    // Interleaved stereo, in as many pieces as it comes.
    void Add(const float* stereo, size_t frames) {
        for (size_t i = 0; i < frames; ++i) {
            for (int c = 0; c < 2; ++c) {
                const double weighted = _highPass.Process(_shelf.Process(stereo[2 * i + c], c), c);
                _stepEnergy += weighted * weighted;
            }
            if (++_stepFilled == _stepFrames) CloseStep();
        }
    }
    void Add(const std::vector<float>& stereo) { Add(stereo.data(), stereo.size() / 2); }

    // The loudness of everything added so far, in LUFS.
    double Integrated() const {
        double sum = 0.0;
        size_t count = 0;
        for (const double power : _blocks)
            if (Lufs(power) > ABSOLUTE_GATE) {
                sum += power;
                ++count;
            }
        if (count == 0) return SILENCE;
        const double gate = Lufs(sum / static_cast<double>(count)) + RELATIVE_GATE;
        sum = 0.0;
        count = 0;
        for (const double power : _blocks)
            if (Lufs(power) > ABSOLUTE_GATE && Lufs(power) > gate) {
                sum += power;
                ++count;
            }
        return count ? Lufs(sum / static_cast<double>(count)) : SILENCE;
    }

    // Each whole 400 ms block's loudness (momentary loudness, every 100 ms).
    std::vector<double> Momentary() const {
        std::vector<double> lufs;
        for (const double power : _blocks) lufs.push_back(Lufs(power));
        return lufs;
    }

private:
    static constexpr size_t STEPS_PER_BLOCK = 4;
    static constexpr double PI = 3.14159265358979323846;

    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1[2] = {0.0, 0.0};
        double z2[2] = {0.0, 0.0};
        double Process(double x, int channel) {
            const double y = b0 * x + z1[channel];
            z1[channel] = b1 * x - a1 * y + z2[channel];
            z2[channel] = b2 * x - a2 * y;
            return y;
        }
    };

    // The weighting's two stages from their analogue prototypes, at any rate.
    static Biquad Shelf(int rate) {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(PI * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    static Biquad HighPass(int rate) {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(PI * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }

    static double Lufs(double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : SILENCE; }

    // Every 100 ms closes a step; the last four steps make a block.
    void CloseStep() {
        _steps.push_back(_stepEnergy / static_cast<double>(_stepFrames));
        _stepEnergy = 0.0;
        _stepFilled = 0;
        if (_steps.size() < STEPS_PER_BLOCK) return;
        double power = 0.0;
        for (size_t s = _steps.size() - STEPS_PER_BLOCK; s < _steps.size(); ++s) power += _steps[s];
        _blocks.push_back(power / STEPS_PER_BLOCK);
    }

    Biquad _shelf;
    Biquad _highPass;
    size_t _stepFrames;
    size_t _stepFilled = 0;
    double _stepEnergy = 0.0;
    std::vector<double> _steps;
    std::vector<double> _blocks; // mean square, both channels summed
};

} // namespace Testing
