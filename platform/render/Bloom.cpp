/*
 * Brings each bloom parameter into range before storing it, turning NaN and infinity into 0 so
 * that they don't spread into later arithmetic.
 */
#include "platform/render/Bloom.h"

#include "platform/math/MathOps.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float NonNegative(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
} // namespace

void Bloom::SetIntensity(float intensity) { _intensity = NonNegative(intensity); }

void Bloom::SetTint(const Color& tint) {
    // Colour channels may exceed 1; only alpha is capped.
    _tint = {NonNegative(tint.r), NonNegative(tint.g), NonNegative(tint.b), Clamp01(NonNegative(tint.a))};
}

void Bloom::SetThreshold(float threshold) { _threshold = NonNegative(threshold); }

void Bloom::SetScatter(float scatter) { _scatter = std::isfinite(scatter) ? Clamp01(scatter) : 0.0f; }

} // namespace Engine
