#pragma once

#include "platform/math/Color.h"

namespace Engine {

// Light bleeding from bright pixels. Setters clamp to the usual limits.
class Bloom {
public:
    float Intensity() const { return _intensity; } // >= 0
    void SetIntensity(float intensity);
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint);
    float Threshold() const { return _threshold; } // >= 0, in linear brightness
    void SetThreshold(float threshold);
    float Scatter() const { return _scatter; } // 0..1: how far the light spreads
    void SetScatter(float scatter);

private:
    float _intensity = 0.0f;
    Color _tint{1, 1, 1, 1};
    float _threshold = 0.9f;
    float _scatter = 0.7f;
};

} // namespace Engine
