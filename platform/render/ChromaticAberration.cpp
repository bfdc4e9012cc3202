/*
 * Stores the fringe strength clamped to [0, 1], with NaN and infinity becoming 0.
 */
#include "platform/render/ChromaticAberration.h"

#include "platform/math/MathOps.h"

#include <cmath>

namespace Engine {

void ChromaticAberration::SetIntensity(float intensity) {
    _intensity = std::isfinite(intensity) ? Clamp01(intensity) : 0.0f;
}

} // namespace Engine
