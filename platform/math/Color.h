#pragma once

namespace Engine {

// RGBA colour with float channels, usually in [0, 1] (HDR values above 1 are allowed).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
};

struct Hsv {
    float h = 0.0f; // hue in [0, 1)
    float s = 0.0f;
    float v = 0.0f;
};

Hsv RgbToHsv(const Color& color);
Color HsvToRgb(const Hsv& hsv, float alpha = 1.0f);
Color LerpColor(const Color& a, const Color& b, float t);
// Channel by channel, as a tint colours what it is laid over.
constexpr Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Brighter or darker by `s`, its alpha kept.
constexpr Color ScaleRgb(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

} // namespace Engine
