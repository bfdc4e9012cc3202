/*
 * Paints antialiased shapes into a float buffer on the CPU and converts it to bytes at the end.
 * Each shape call pairs an area with a distance function and hands both to the templates in the
 * header, which walk the pixels chosen by PixelRange and blend through Composite into the shared
 * _pixels. Calls build on each other, because each blend reads what earlier ones left. Image()
 * only reads the buffer.
 */
#include "procedural/sprites/SpriteCanvas.h"

#include "procedural/sprites/SignedDistance.h"

namespace Quillfen::Content {

using Engine::Vector2;

// Later members are computed from earlier ones, so the initialisers depend on the declaration
// order in the header. At 256 pixels and 128 pixels per unit, _originX is 1 and x runs from -1 to
// 1.
SpriteCanvas::SpriteCanvas(int widthPixels, int heightPixels, float pixelsPerUnit)
    : _width(std::max(widthPixels, 1)), _height(std::max(heightPixels, 1)),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f), _pixelSize(1.0f / _pixelsPerUnit),
      _originX(0.5f * static_cast<float>(_width) * _pixelSize),
      _originY(0.5f * static_cast<float>(_height) * _pixelSize),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 2u, 0.0f) {}

SpriteCanvas::Bounds SpriteCanvas::Extent() const { return {{-_originX, -_originY}, {_originX, _originY}}; }

void SpriteCanvas::PixelRange(Bounds area, int& x0, int& y0, int& x1, int& y1) const {
    // One pixel of slack each side covers the antialiasing ramp.
    const auto toX = [&](float u) { return (u + _originX) * _pixelsPerUnit; };
    // Rows count downwards while units count upwards, so v = _originY lands on row 0.
    const auto toY = [&](float v) { return (_originY - v) * _pixelsPerUnit; };
    // The upper ends are exclusive, and clamping both ends gives an area beside the picture an
    // empty range.
    x0 = std::clamp(static_cast<int>(std::floor(toX(area.min.x))) - 1, 0, _width);
    x1 = std::clamp(static_cast<int>(std::ceil(toX(area.max.x))) + 1, 0, _width);
    // The flip makes the area's top, max.y, give the first row.
    y0 = std::clamp(static_cast<int>(std::floor(toY(area.max.y))) - 1, 0, _height);
    y1 = std::clamp(static_cast<int>(std::ceil(toY(area.min.y))) + 1, 0, _height);
}

void SpriteCanvas::Composite(float* pixel, const Paint& paint, float coverage) {
    const float a = std::clamp(paint.alpha * coverage, 0.0f, 1.0f);
    float& grey = pixel[0];
    float& alpha = pixel[1];
    switch (paint.blend) {
    case Blend::Over:
        // Value 1 at alpha 0.5 over an empty pixel gives 0.5 for both; a second coat gives 0.75.
        grey = paint.value * a + grey * (1.0f - a);
        alpha = a + alpha * (1.0f - a);
        break;
    case Blend::Add:
        // Alpha goes first because the new alpha caps grey, so added light cannot exceed what full
        // white would hold at that opacity.
        alpha = std::min(1.0f, alpha + a);
        grey = std::min(alpha, grey + paint.value * a);
        break;
    case Blend::Erase:
        // Scaling both by the same factor thins the pixel without changing its straight grey;
        // paint.value plays no part.
        grey *= 1.0f - a;
        alpha *= 1.0f - a;
        break;
    }
}

SpriteCanvas::Bounds SpriteCanvas::BoundsOf(const std::vector<Vector2>& corners, float pad) {
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Vector2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    b.min -= Vector2{pad, pad};
    b.max += Vector2{pad, pad};
    return b;
}

void SpriteCanvas::FillCircle(Vector2 centre, float radius, Paint paint) {
    Fill(Bounds::Around(centre, radius), paint,
         [&](Vector2 p) { return SignedDistance::Circle(p, centre, radius); });
}

void SpriteCanvas::StrokeCircle(Vector2 centre, float radius, float width, Paint paint) {
    Stroke(Bounds::Around(centre, radius + width), width, paint,
           [&](Vector2 p) { return SignedDistance::Circle(p, centre, radius); });
}

void SpriteCanvas::FillRoundedBox(Vector2 centre, Vector2 halfSize, float radius, Paint paint) {
    Fill({centre - halfSize, centre + halfSize}, paint,
         [&](Vector2 p) { return SignedDistance::RoundedBox(p, centre, halfSize, radius); });
}

void SpriteCanvas::StrokeRoundedBox(Vector2 centre, Vector2 halfSize, float radius, float width,
                                    Paint paint) {
    const Vector2 pad{width, width};
    Stroke({centre - halfSize - pad, centre + halfSize + pad}, width, paint,
           [&](Vector2 p) { return SignedDistance::RoundedBox(p, centre, halfSize, radius); });
}

void SpriteCanvas::Line(Vector2 a, Vector2 b, float width, Paint paint) {
    // Taking half the width off the distance to the segment moves the zero edge out to the line's
    // sides and round its ends.
    const float r = 0.5f * width;
    const Bounds area{{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r},
                      {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
    Fill(area, paint, [&](Vector2 p) { return SignedDistance::Segment(p, a, b) - r; });
}

void SpriteCanvas::FillPolygon(const std::vector<Vector2>& corners, Paint paint) {
    Fill(BoundsOf(corners, 0.0f), paint, [&](Vector2 p) { return SignedDistance::Polygon(p, corners); });
}

void SpriteCanvas::StrokePolygon(const std::vector<Vector2>& corners, float width, float inset, Paint paint) {
    // Distances are negative inside, so adding inset moves the zero edge inwards. Width 0.1 with
    // inset 0.05 covers distances from -0.1 to 0.
    Stroke(BoundsOf(corners, width), width, paint,
           [&](Vector2 p) { return SignedDistance::Polygon(p, corners) + inset; });
}

void SpriteCanvas::RadialGlow(Vector2 centre, float radius, float power, Paint paint) {
    Shade(Bounds::Around(centre, radius), paint, [&](Vector2 p) {
        // The area is a square, so its corners lie beyond radius; the min keeps t at 0 there
        // instead of handing pow a negative base.
        const float t = 1.0f - std::min((p - centre).Magnitude() / radius, 1.0f);
        return std::pow(t, power);
    });
}

Engine::Image SpriteCanvas::Image() const {
    Engine::Image image(_width, _height);
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    for (size_t i = 0; i < count; ++i) {
        const float alpha = std::clamp(_pixels[i * 2 + 1], 0.0f, 1.0f);
        const auto a8 = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        // Undoes the premultiplication: grey 0.25 at alpha 0.5 becomes 0.5, stored as 128. Testing
        // the rounded byte avoids dividing by a zero or negligible alpha.
        const float grey = a8 > 0 ? std::clamp(_pixels[i * 2] / alpha, 0.0f, 1.0f) : 1.0f;
        const auto g8 = static_cast<uint8_t>(grey * 255.0f + 0.5f);
        uint8_t* out = &image.pixels[i * 4];
        out[0] = out[1] = out[2] = g8;
        out[3] = a8;
    }
    return image;
}

} // namespace Quillfen::Content
