/*
 * Checks the drawing canvas and the distance functions against numbers that can be worked out by
 * hand. The canvas tests draw on a fresh canvas with its origin in the middle, take its Image()
 * and read back alpha and grey. Area tests add up alpha and compare the sum with a formula, so
 * partly covered edge pixels count by their share. The last test calls the distance functions
 * directly, where negative means inside.
 */
#include "procedural/sprites/SignedDistance.h"
#include "procedural/sprites/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Engine::Vector2;
using Quillfen::Content::SignedDistance;
using Quillfen::Content::SpriteCanvas;

namespace {

// A 128 px canvas at this scale spans -1 to 1 unit on both axes, so the shapes below have to stay
// within that.
constexpr float CANVAS_PPU = 64.0f;

float AlphaAt(const Engine::Image& image, int x, int y) { return image.At(x, y)[3] / 255.0f; }

// Total coverage in square units: an antialiased edge keeps a shape's area.
float CoveredArea(const Engine::Image& image) {
    float sum = 0.0f;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += AlphaAt(image, x, y);
    // One square unit holds 64 * 64 = 4096 pixels.
    return sum / (CANVAS_PPU * CANVAS_PPU);
}

// Half the absolute sum of the cross products of neighbouring corners. Taking the absolute value
// makes the winding direction irrelevant.
float ShoelaceArea(const std::vector<Vector2>& corners) {
    float twice = 0.0f;
    // j trails i and starts at the last corner, which brings in the closing edge. For a unit
    // square the products add up to 2, giving an area of 1.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        twice += Cross(corners[j], corners[i]);
    return std::fabs(0.5f * twice);
}

struct AreaCase {
    std::string name;
    std::function<void(SpriteCanvas&)> draw;
    // Expected area in square units, worked out without the canvas.
    float area;
};

} // namespace

// Coverage from distance must neither grow nor shrink a shape, at any sub-pixel
// placement, for convex and hollow-cornered (concave) outlines alike.
TEST(SpriteCanvas, FilledShapesCoverTheirArea) {
    const std::vector<Vector2> triangle{{-0.7f, -0.6f}, {0.8f, -0.5f}, {0.1f, 0.75f}};
    const std::vector<Vector2> star = SignedDistance::StarCorners({0.03f, -0.02f}, 0.8f, 0.3f, 5);
    const std::vector<Vector2> saw = SignedDistance::SawCorners({0.011f, 0.007f}, 0.6f, 0.85f, 9);
    const std::vector<Vector2> reversed(star.rbegin(), star.rend());
    const AreaCase cases[] = {
        {"circle",
         [](SpriteCanvas& c) {
             c.FillCircle({0.013f, -0.021f}, 0.61f, {});
         },
         3.14159265f * 0.61f * 0.61f},
        {"box",
         [](SpriteCanvas& c) {
             // The second argument holds half sizes, hence 4 * 0.7 * 0.4 for the full area.
             c.FillRoundedBox({0.004f, 0.009f}, {0.7f, 0.4f}, 0.0f, {});
         },
         4 * 0.7f * 0.4f},
        {"rounded box",
         [](SpriteCanvas& c) {
             // Rounding removes a square of side 2r less a circle of radius r, or (4 - pi) * r *
             // r. Here that is about 0.034, leaving 1.086 of 1.12.
             c.FillRoundedBox({}, {0.7f, 0.4f}, 0.2f, {});
         },
         4 * 0.7f * 0.4f - (4.0f - 3.14159265f) * 0.2f * 0.2f},
        {"triangle", [&](SpriteCanvas& c) { c.FillPolygon(triangle, {}); }, ShoelaceArea(triangle)},
        {"star", [&](SpriteCanvas& c) { c.FillPolygon(star, {}); }, ShoelaceArea(star)},
        {"star wound the other way", [&](SpriteCanvas& c) { c.FillPolygon(reversed, {}); },
         ShoelaceArea(star)},
        {"saw", [&](SpriteCanvas& c) { c.FillPolygon(saw, {}); }, ShoelaceArea(saw)},
    };
    for (const AreaCase& test : cases) {
        // A new canvas for each case, so that coverage does not build up from one shape to the
        // next.
        SpriteCanvas canvas(128, 128, CANVAS_PPU);
        test.draw(canvas);
        // The tolerance grows with the shape: 0.4 percent, or about 0.0045 for the plain box.
        EXPECT_NEAR(CoveredArea(canvas.Image()), test.area, test.area * 0.004f) << test.name;
    }
}

TEST(SpriteCanvas, EdgesRampOverAboutOnePixel) {
    // A circle's pixels: solid one pixel inside the edge, empty one pixel out,
    // and every pixel whose centre is within a third of a pixel of it partly covered.
    constexpr float RADIUS = 0.7f;
    SpriteCanvas canvas(128, 128, CANVAS_PPU);
    canvas.FillCircle({}, RADIUS, {});
    const Engine::Image image = canvas.Image();
    int partial = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Converts a pixel's centre to units, flipping y because rows run downwards. Pixel
            // (64, 64) lies half a pixel right of the origin and half a pixel below it.
            const Vector2 p{(x + 0.5f - 64.0f) / CANVAS_PPU, (64.0f - y - 0.5f) / CANVAS_PPU};
            const float fromEdge = (p.Magnitude() - RADIUS) * CANVAS_PPU; // pixels, + outside
            const float alpha = AlphaAt(image, x, y);
            if (fromEdge < -1.0f) {
                EXPECT_EQ(alpha, 1.0f) << x << "," << y;
            }
            if (fromEdge > 1.0f) {
                EXPECT_EQ(alpha, 0.0f) << x << "," << y;
            }
            if (std::fabs(fromEdge) < 0.33f) {
                EXPECT_GT(alpha, 0.1f) << x << "," << y;
                EXPECT_LT(alpha, 0.9f) << x << "," << y;
                ++partial;
            }
        }
    }
    // Makes sure that enough edge pixels were really tested.
    EXPECT_GT(partial, 100);
}

TEST(SpriteCanvas, StrokeStaysOnTheEdgeWithItsWidth) {
    // A ring of 3 px: its area is its length times its width.
    constexpr float RADIUS = 0.6f, WIDTH = 3.0f / CANVAS_PPU;
    SpriteCanvas canvas(128, 128, CANVAS_PPU);
    canvas.StrokeCircle({}, RADIUS, WIDTH, {});
    const Engine::Image image = canvas.Image();
    // About 0.177 square units. The formula is exact for a band centred on the radius, 1.5 px to
    // either side.
    EXPECT_NEAR(CoveredArea(image), 2.0f * 3.14159265f * RADIUS * WIDTH, 0.01f);
    EXPECT_EQ(AlphaAt(image, 64, 64), 0.0f); // hollow
}

TEST(SpriteCanvas, BlendModesComposite) {
    SpriteCanvas canvas(8, 8, 8.0f); // one unit across
    const SpriteCanvas::Bounds all = canvas.Extent();
    const auto everywhere = [](Vector2) { return 1.0f; };
    canvas.Shade(all, {0.2f, 0.5f}, everywhere);
    canvas.Shade(all, {1.0f, 0.5f}, everywhere); // over: grey (1*.5 + .2*.5*.5)/.75 = .733
    Engine::Image image = canvas.Image();
    // Alpha is .5 + .5 * .5 = .75, and .75 * 255 is 191 after rounding.
    EXPECT_EQ(image.At(3, 3)[3], 191);
    EXPECT_NEAR(image.At(3, 3)[0], 187, 1);

    canvas.Shade(all, {1.0f, 0.5f, SpriteCanvas::Blend::Add}, everywhere); // light adds, capped at white
    image = canvas.Image();
    // The sum .75 + .5 would pass 1, so alpha stops at full as well.
    EXPECT_EQ(image.At(3, 3)[3], 255);
    EXPECT_EQ(image.At(3, 3)[0], 255);

    canvas.Shade(all, {1.0f, 0.75f, SpriteCanvas::Blend::Erase}, everywhere);
    image = canvas.Image();
    // Erasing at .75 leaves a quarter of full alpha: 63.75, rounded to 64.
    EXPECT_EQ(image.At(3, 3)[3], 64);
    EXPECT_EQ(image.At(3, 3)[0], 255); // erasing keeps the colour, only thins it
}

TEST(SpriteCanvas, ImageIsStraightAlphaGreyWithWhiteUnderTransparency) {
    SpriteCanvas canvas(32, 32, 32.0f);
    canvas.FillCircle({}, 0.3f, {0.5f, 0.4f});
    const Engine::Image image = canvas.Image();
    const uint8_t* centre = image.At(16, 16);
    EXPECT_EQ(centre[3], 102);
    // Half of 255 is 127.5, so either neighbour is accepted. Grey multiplied by alpha would give
    // about 51.
    EXPECT_NEAR(centre[0], 128, 1); // the grey itself, not grey times alpha
    EXPECT_EQ(centre[0], centre[1]);
    EXPECT_EQ(centre[0], centre[2]);
    const uint8_t* corner = image.At(0, 0);
    EXPECT_EQ(corner[3], 0);
    // Texture filtering can mix a clear pixel's colour into its painted neighbours, and black here
    // would darken the edges.
    EXPECT_EQ(corner[0], 255);
}

TEST(SignedDistance, SignsAndDistances) {
    const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_FLOAT_EQ(SignedDistance::Polygon({0, 0}, square), -1.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Polygon({3, 0}, square), 2.0f);
    // Beyond a corner the distance runs to the corner itself, from (2, 2) to (1, 1).
    EXPECT_FLOAT_EQ(SignedDistance::Polygon({2, 2}, square), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(SignedDistance::RoundedBox({3, 0}, {}, {1, 1}, 0.5f), 2.0f);
    // Measured from the corner arc's centre at (0.5, 0.5): the square root of 1.5 squared twice,
    // less the radius 0.5, about 1.62.
    EXPECT_NEAR(SignedDistance::RoundedBox({2, 2}, {}, {1, 1}, 0.5f), std::sqrt(4.5f) - 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(SignedDistance::Segment({0, 1}, {-1, 0}, {1, 0}), 1.0f);
    EXPECT_FLOAT_EQ(SignedDistance::Segment({3, 0}, {-1, 0}, {1, 0}), 2.0f);
    // Both ends coincide, so the length is zero and the result has to be the plain distance to
    // that point.
    EXPECT_FLOAT_EQ(SignedDistance::Segment({0, 2}, {1, 1}, {1, 1}), std::sqrt(2.0f)); // a point
    // Between two star tips the point is outside, though inside the tips' circle.
    const std::vector<Vector2> star = SignedDistance::StarCorners({}, 1.0f, 0.4f, 5);
    // One tip points straight up, so with five tips the direction straight down falls in a notch.
    EXPECT_LT(SignedDistance::Polygon({0.0f, 0.9f}, star), 0.0f);
    EXPECT_GT(SignedDistance::Polygon({0.0f, -0.9f}, star), 0.0f);
}
