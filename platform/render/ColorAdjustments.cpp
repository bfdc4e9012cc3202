#include "platform/render/ColorAdjustments.h"

#include "platform/math/MathOps.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
} // namespace

// Exposure has no hard limit; these bounds only keep exp2 finite in a half-float target.
void ColorAdjustments::SetPostExposure(float ev) { _postExposure = Clamp(Finite(ev), -20.0f, 20.0f); }

void ColorAdjustments::SetContrast(float contrast) { _contrast = Clamp(Finite(contrast), -100.0f, 100.0f); }

void ColorAdjustments::SetColorFilter(const Color& filter) {
    _colorFilter = {std::max(0.0f, Finite(filter.r)), std::max(0.0f, Finite(filter.g)),
                    std::max(0.0f, Finite(filter.b)), Clamp01(Finite(filter.a))};
}

void ColorAdjustments::SetHueShift(float degrees) { _hueShift = Clamp(Finite(degrees), -180.0f, 180.0f); }

void ColorAdjustments::SetSaturation(float saturation) {
    _saturation = Clamp(Finite(saturation), -100.0f, 100.0f);
}

} // namespace Engine
