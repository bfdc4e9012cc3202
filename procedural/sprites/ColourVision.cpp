/*
 * Recolours a copy of a picture to show how a given kind of vision sees it. Each pixel's sRGB
 * bytes are decoded to linear light, mixed by the 3x3 matrix for that vision, then encoded back to
 * bytes. The mixing has to happen in linear light, because the matrices are meant for it.
 */
#include "procedural/sprites/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

namespace {

using Matrix = std::array<float, 9>; // rows of linear RGB

constexpr Matrix IDENTITY{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr Matrix LUMINANCE{0.2126f, 0.7152f, 0.0722f, 0.2126f, 0.7152f, 0.0722f, 0.2126f, 0.7152f, 0.0722f};
// In this and the other matrices each row sums to 1, within rounding, so greys stay grey.
constexpr Matrix DEUTERANOPIA{0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                              0.047413f, -0.011820f, 0.042940f,  0.968881f};
constexpr Matrix PROTANOPIA{0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                            0.099216f, -0.003882f, -0.048116f, 1.051998f};
constexpr Matrix TRITANOPIA{1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                            0.147602f, 0.004733f,  0.691367f,  0.303900f};

const Matrix& MatrixOf(Vision vision) {
    switch (vision) {
    case Vision::Greyscale: return LUMINANCE;
    case Vision::Deuteranopia: return DEUTERANOPIA;
    case Vision::Protanopia: return PROTANOPIA;
    case Vision::Tritanopia: return TRITANOPIA;
    case Vision::Colour: break;
    }
    return IDENTITY;
}

float Decode(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

uint8_t Encode(float linear) {
    // Negative matrix entries can push a channel out of range: pure blue gives -0.228 for red
    // under DEUTERANOPIA, which becomes 0.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float srgb = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(srgb * 255.0f));
}

} // namespace

std::string_view ColourVision::Name(Vision vision) {
    switch (vision) {
    case Vision::Colour: return "colour";
    case Vision::Greyscale: return "greyscale";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Protanopia: return "protanopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "colour";
}

Engine::Image ColourVision::Seen(const Engine::Image& picture, Vision vision) {
    Engine::Image seen = picture;
    if (vision == Vision::Colour) return seen;
    float decode[256];
    // A channel has only 256 possible values, so the costly pow runs once for each instead of for
    // every pixel.
    for (int i = 0; i < 256; ++i) decode[i] = Decode(static_cast<float>(i) / 255.0f);
    const Matrix& m = MatrixOf(vision);
    for (size_t i = 0; i + 3 < seen.pixels.size(); i += 4) {
        // All three channels are read before any is written, since each result mixes the three.
        const float r = decode[seen.pixels[i]], g = decode[seen.pixels[i + 1]],
                    b = decode[seen.pixels[i + 2]];
        seen.pixels[i] = Encode(m[0] * r + m[1] * g + m[2] * b);
        seen.pixels[i + 1] = Encode(m[3] * r + m[4] * g + m[5] * b);
        seen.pixels[i + 2] = Encode(m[6] * r + m[7] * g + m[8] * b);
    }
    return seen;
}

} // namespace Quillfen::Content
