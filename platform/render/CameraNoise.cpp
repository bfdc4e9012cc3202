#include "platform/render/CameraNoise.h"

#include "platform/math/CoreMath.h"
#include "platform/math/MathOps.h"

#include <cmath>

namespace Engine {

namespace {
// Three sines per channel at frequencies with no common period; their weights
// sum to 1, so a channel stays within [-1, 1].
constexpr float FREQUENCIES[3] = {1.0f, 2.137f, 3.891f};
constexpr float WEIGHTS[3] = {0.55f, 0.3f, 0.15f};
} // namespace

CameraNoise::CameraNoise(uint32_t seed) {
    // Phases from the seed (a small integer hash), so two cameras shake differently.
    uint32_t h = seed * 0x9e3779b9u + 0x7f4a7c15u;
    for (auto& channel : _phases)
        for (float& phase : channel) {
            h ^= h >> 15;
            h *= 0x2c1b3c6du;
            h ^= h >> 12;
            phase = static_cast<float>(h & 0xffffu) / 65535.0f * 2.0f * PI;
        }
}

void CameraNoise::Advance(float deltaTime) {
    if (deltaTime > 0.0f) _time += static_cast<double>(deltaTime) * _frequencyGain * _baseFrequency;
}

float CameraNoise::Sample(int channel) const {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const double angle = 2.0 * PI * FREQUENCIES[i] * _time + _phases[channel][i];
        sum += WEIGHTS[i] * CoreMath::SinOfDouble(angle);
    }
    return sum;
}

Vector2 CameraNoise::Offset() const {
    if (_amplitudeGain <= 0.0f) return {};
    const float scale = _amplitudeGain * _maxOffset;
    return {Sample(0) * scale, Sample(1) * scale};
}

float CameraNoise::AngleOffset() const {
    if (_amplitudeGain <= 0.0f) return 0.0f;
    return Sample(2) * _amplitudeGain * _maxAngle;
}

} // namespace Engine
