/*
 * Holds the grading values as plain state, with setters that limit their input so that readers
 * needn't check ranges again. Input that isn't finite is stored as 0.
 */
#pragma once

#include "platform/math/Color.h"

namespace Engine {

// Screen-wide colour grading. Setters clamp to the usual limits.
class ColorAdjustments {
public:
    float PostExposure() const { return _postExposure; } // EV stops
    // Clamped to [-20, 20]; a stop doubles the light, so 3 means eight times.
    void SetPostExposure(float ev);
    float Contrast() const { return _contrast; } // -100..100
    void SetContrast(float contrast);
    Color ColorFilter() const { return _colorFilter; }
    void SetColorFilter(const Color& filter);
    float HueShift() const { return _hueShift; } // -180..180 degrees
    void SetHueShift(float degrees);
    float Saturation() const { return _saturation; } // -100..100
    void SetSaturation(float saturation);

private:
    float _postExposure = 0.0f;
    float _contrast = 0.0f;
    Color _colorFilter{1, 1, 1, 1};
    float _hueShift = 0.0f;
    float _saturation = 0.0f;
};

} // namespace Engine
