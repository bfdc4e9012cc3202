#pragma once

// A small CPU painter for the sprites made at start-up. Shapes are given as
// signed distances in world units (origin at the picture's centre, y up); a
// pixel's coverage comes from its centre's distance to the edge, a linear ramp
// one pixel wide, so every edge is antialiased the same way at any size.
//
// The picture is greyscale: a grey level and an alpha per pixel, composited
// premultiplied while painting. Image() hands it out as straight-alpha RGBA8 with
// R = G = B, so the renderer's colour tints it (the renderer premultiplies at
// upload). Fully transparent pixels carry white, so filtering never darkens an edge.

#include "platform/math/Vector2.h"
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillfen::Content {

class SpriteCanvas {
public:
    enum class Blend {
        Over,  // paint over what is there
        Add,   // add light (glows and hot cores)
        Erase, // cut away (gaps, holes)
    };

    // A grey level and an opacity, composited with `blend`.
    struct Paint {
        float value = 1.0f;
        float alpha = 1.0f;
        Blend blend = Blend::Over;
    };

    // An axis-aligned area in units, to limit the pixels a shape visits.
    struct Bounds {
        Engine::Vector2 min;
        Engine::Vector2 max;
        static Bounds Around(Engine::Vector2 centre, float radius) {
            return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
        }
    };

    SpriteCanvas(int widthPixels, int heightPixels, float pixelsPerUnit);

    int Width() const { return _width; }
    int Height() const { return _height; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // One pixel in units.
    float PixelSize() const { return _pixelSize; }
    // Everything the picture covers, in units.
    Bounds Extent() const;

    // 1 well inside, 0 well outside, a one-pixel linear ramp across the edge.
    float Coverage(float distance) const { return std::clamp(0.5f - distance * _pixelsPerUnit, 0.0f, 1.0f); }
    // Coverage of a line of `width` units centred on the shape's edge.
    float StrokeCoverage(float distance, float width) const {
        return Coverage(std::fabs(distance) - 0.5f * width);
    }

    // Paints every pixel of `area` with `paint`, its opacity scaled by
    // `shade(point)` (0..1) at the pixel's centre. The building block of the rest.
    template <class Shader> void Shade(Bounds area, Paint paint, Shader&& shade) {
        Visit(area, [&](Engine::Vector2 p, float* pixel) {
            const float a = shade(p);
            if (a > 0.0f) Composite(pixel, paint, a);
        });
    }

    // Fills the inside (distance < 0) of a shape given by its distance function.
    template <class Distance> void Fill(Bounds area, Paint paint, Distance&& distance) {
        Shade(area, paint, [&](Engine::Vector2 p) { return Coverage(distance(p)); });
    }
    // Draws a line of `width` units along a shape's edge.
    template <class Distance> void Stroke(Bounds area, float width, Paint paint, Distance&& distance) {
        Shade(area, paint, [&](Engine::Vector2 p) { return StrokeCoverage(distance(p), width); });
    }
    // Both at once, the line kept inside the shape by `inset` units: one
    // distance per pixel for the dim body and its bright rim.
    template <class Distance>
    void FillAndStroke(Bounds area, Paint fill, float width, float inset, Paint stroke, Distance&& distance) {
        Visit(area, [&](Engine::Vector2 p, float* pixel) {
            const float d = distance(p);
            const float body = Coverage(d);
            if (body > 0.0f) Composite(pixel, fill, body);
            const float rim = StrokeCoverage(d + inset, width);
            if (rim > 0.0f) Composite(pixel, stroke, rim);
        });
    }
    // A soft halo outside a shape: full at the edge, fading to nothing `radius` away.
    template <class Distance> void Glow(Bounds area, float radius, Paint paint, Distance&& distance) {
        Shade(area, paint, [&](Engine::Vector2 p) {
            const float t = 1.0f - std::clamp(distance(p) / radius, 0.0f, 1.0f);
            return t * t * t;
        });
    }

    // The common shapes.
    void FillCircle(Engine::Vector2 centre, float radius, Paint paint);
    void StrokeCircle(Engine::Vector2 centre, float radius, float width, Paint paint);
    void FillRoundedBox(Engine::Vector2 centre, Engine::Vector2 halfSize, float radius, Paint paint);
    void StrokeRoundedBox(Engine::Vector2 centre, Engine::Vector2 halfSize, float radius, float width,
                          Paint paint);
    // A line with round caps.
    void Line(Engine::Vector2 a, Engine::Vector2 b, float width, Paint paint);
    void FillPolygon(const std::vector<Engine::Vector2>& corners, Paint paint);
    // A line along the polygon's edge, kept inside it by `inset` units (0 centres it on the edge).
    void StrokePolygon(const std::vector<Engine::Vector2>& corners, float width, float inset, Paint paint);
    // A soft radial falloff: `alpha` at the centre, 0 at `radius`, shaped by `power`.
    void RadialGlow(Engine::Vector2 centre, float radius, float power, Paint paint);

    // The picture as straight-alpha RGBA8.
    Engine::Image Image() const;

private:
    // Calls visit(point, pixel) for each pixel of `area`, with the pixel's centre in units.
    template <class Visitor> void Visit(Bounds area, Visitor&& visit) {
        int x0, y0, x1, y1;
        PixelRange(area, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            const float py = _originY - (static_cast<float>(y) + 0.5f) * _pixelSize;
            float* pixel =
                &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x0)) *
                         2u];
            for (int x = x0; x < x1; ++x, pixel += 2)
                visit(Engine::Vector2{(static_cast<float>(x) + 0.5f) * _pixelSize - _originX, py}, pixel);
        }
    }
    void PixelRange(Bounds area, int& x0, int& y0, int& x1, int& y1) const;
    static void Composite(float* pixel, const Paint& paint, float coverage);
    static Bounds BoundsOf(const std::vector<Engine::Vector2>& corners, float pad);

    int _width;
    int _height;
    float _pixelsPerUnit;
    float _pixelSize;
    float _originX;             // the picture's centre, in units from its left edge
    float _originY;             // ... and from its top edge
    std::vector<float> _pixels; // premultiplied grey, alpha
};

} // namespace Quillfen::Content
