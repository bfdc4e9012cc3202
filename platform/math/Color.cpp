/*
 * Converts colours between RGB and HSV and blends them channel by channel. RgbToHsv drops alpha,
 * so a round trip must pass it to HsvToRgb.
 */
#include "platform/math/Color.h"

#include "platform/math/MathOps.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Hsv RgbToHsv(const Color& c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    Hsv out;
    out.v = maxC;
    out.s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys keep hue 0; this also avoids dividing by zero.
    if (delta <= 0.0f) return out;
    float h;
    if (maxC == c.r)
        h = (c.g - c.b) / delta;
    else if (maxC == c.g)
        h = 2.0f + (c.b - c.r) / delta;
    else
        h = 4.0f + (c.r - c.g) / delta;
    h /= 6.0f;
    // For (1, 0, 0.5), h is -0.5 / 6, about -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
    out.h = h;
    return out;
}

Color HsvToRgb(const Hsv& hsv, float alpha) {
    // Any hue wraps into one turn: 1.25 becomes 0.25, then 1.5, so sector 1 with f = 0.5.
    const float h = (hsv.h - std::floor(hsv.h)) * 6.0f;
    // The remainder catches a tiny negative hue that rounds up to exactly 6.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float v = hsv.v;
    const float p = v * (1.0f - hsv.s);
    const float q = v * (1.0f - hsv.s * f);
    const float t = v * (1.0f - hsv.s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace Engine
