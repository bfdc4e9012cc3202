#pragma once

// What one frame shows, prepared by the engine model after the late updates and
// drawn by a renderer backend. Plain data in preallocated lists: filling it in
// steady play allocates nothing, and tests read it without a GPU.
//
// World items are in world units and sorted by `sortOrder` (ties keep the order
// they were added in). Blending is premultiplied: an additive item is drawn as
// colour with alpha 0, so alpha-blended and additive items share one batch.
// UI items are in pixels of the render target, origin top left, y down.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class BlendMode : uint8_t {
    Alpha = 0,
    Additive = 1,
};

enum class SpriteShader : uint8_t {
    Default = 0,
    // Draws a glow-line of `outlineColor` around the sprite's alpha edge, its
    // width `outlineThickness` (0..1 of the sprite's own outline margin).
    Outline = 1,
};

struct SpriteItem {
    Vector2 position;
    float angle = 0.0f;       // degrees, counter-clockwise
    Vector2 size{1.0f, 1.0f}; // world size: sprite size times the object's scale
    Vector2 pivot{0.5f, 0.5f};
    uint16_t sprite = 0; // atlas region
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;
    SpriteShader shader = SpriteShader::Default;
    Color color;
    Color outlineColor{0, 0, 0, 0};
    float outlineThickness = 0.0f;
    int sortOrder = 0;
};

// A ribbon through a list of points (a trail or a line): each point has its own
// half width and colour; the backend joins consecutive points with quads.
struct StripPoint {
    Vector2 position;
    float halfWidth = 0.05f;
    Color color;
};

struct StripItem {
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    BlendMode blend = BlendMode::Alpha;
    int sortOrder = 0;
    // Long straight lines (the arena's edge and grid) ask for a soft one-pixel
    // edge, so they never break into stair steps; trails stay hard-edged.
    bool antialiased = false;
};

struct CameraView {
    Vector2 position;
    float angle = 0.0f;
    float orthographicSize = 10.0f; // half the visible height in world units
    Color background{0.01f, 0.012f, 0.03f, 1.0f};
};

// The post-processing volume's values, each effect optional.
struct PostProcessSettings {
    bool colorAdjustments = false;
    float postExposure = 0.0f; // EV stops
    float contrast = 0.0f;     // -100..100
    Color colorFilter{1, 1, 1, 1};
    float hueShift = 0.0f;   // -180..180 degrees
    float saturation = 0.0f; // -100..100

    bool chromaticAberration = false;
    float chromaticIntensity = 0.0f; // 0..1

    bool bloom = false;
    float bloomIntensity = 0.0f;
    Color bloomTint{1, 1, 1, 1};
    float bloomThreshold = 0.9f;
    float bloomScatter = 0.7f; // 0..1
};

enum class UiShade : uint8_t {
    Textured = 0, // atlas texel times colour
    Text = 1,     // the atlas texel's alpha is a signed distance field (glyphs)
};

struct UiVertex {
    Vector2 position; // pixels of the render target
    Vector2 uv;
    Color color;
    UiShade shade = UiShade::Textured;
};

// Triangles in draw order (three vertices each). `overlay` is drawn over the
// post-processed image; `inScene` is drawn into the scene before post-processing.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    void Clear() { vertices.clear(); }
};

struct RenderFrame {
    CameraView camera;
    PostProcessSettings post;
    // Size of the scene's render target in pixels; 0 means the window's drawable size.
    int renderWidth = 0;
    int renderHeight = 0;

    std::vector<SpriteItem> sprites;
    std::vector<StripPoint> stripPoints;
    std::vector<StripItem> strips;
    UiDrawList uiInScene;
    UiDrawList uiOverlay;

    // Counts for the stats line: particles are also sprites, counted apart.
    uint32_t particleCount = 0;

    RenderFrame() {
        sprites.reserve(8192);
        stripPoints.reserve(32768);
        strips.reserve(2048);
        uiInScene.vertices.reserve(8192);
        uiOverlay.vertices.reserve(16384);
    }

    void Clear() {
        sprites.clear();
        stripPoints.clear();
        strips.clear();
        uiInScene.Clear();
        uiOverlay.Clear();
        particleCount = 0;
    }
};

} // namespace Engine
