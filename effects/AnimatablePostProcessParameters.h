#pragma once

#include "platform/math/Color.h"

namespace General::Animation {

// The target of a screen grading animation (the bullet-time look).
struct AnimatablePostProcessParameters {
    Engine::Color Color{1, 1, 1, 1};
    float Contrast = 0.0f;
    float Saturation = 0.0f;
    float HueShift = 0.0f;
    float ChromaticIntensity = 0.0f;
    float BloomIntensity = 0.0f;
};

} // namespace General::Animation
