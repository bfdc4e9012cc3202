#pragma once

// Turns a RenderFrame into one vertex stream: the world's sprites and strips
// merged by sort order (indexed quads from vertex 0), then the in-scene UI
// triangles, then the overlay UI triangles. Plain CPU work with no GL in it, so
// it can be measured and tested without a context. The storage grows to the
// largest frame seen and is reused; steady play allocates nothing.

#include "platform/math/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct RenderFrame;
class SpriteAtlas;

// What the one sprite shader reads per vertex. Colours are as the game gives
// them (straight alpha, sRGB-ish, may exceed 1); the shader linearises and
// premultiplies them.
struct WorldVertex {
    float x = 0, y = 0; // world units, or render-target pixels for UI
    float u = 0, v = 0;
    Color color;
    Color outline{0, 0, 0, 0};
    float regionU0 = 0, regionV0 = 0, regionU1 = 0, regionV1 = 0; // outline taps stay inside
    float mode = 0;                                               // WorldBatch::MODE_*
    float additive = 0;                                           // 1: written with alpha 0, so it adds
    float outlineWidth = 0;                                       // reach of the outline in texture units
    float unused = 0;
};

class WorldBatch {
public:
    static constexpr float MODE_PLAIN = 0.0f;
    static constexpr float MODE_OUTLINE = 1.0f;
    static constexpr float MODE_TEXT = 2.0f;
    // A strip's quad: u runs -1..1 across the ribbon, v is its half width in
    // pixels, and the shader covers it with a one-pixel soft edge.
    static constexpr float MODE_STRIP = 3.0f;
    // Outline thickness 1 reaches this share of the sprite's smaller side: the
    // transparent margin the game's outlined sprites are drawn with.
    static constexpr float OUTLINE_MARGIN = 0.125f;

    WorldBatch();

    // `unitsPerPixel`: the world's size of one pixel of the target. Given, the
    // strips that ask for it are drawn antialiased: half a pixel wider each side for their soft edge,
    // and a line thinner than a pixel one pixel wide and as much fainter, so a
    // long straight line never breaks into stair steps. 0 draws every strip hard-edged.
    void Build(const RenderFrame& frame, const SpriteAtlas& atlas, float unitsPerPixel = 0.0f);

    const WorldVertex* Vertices() const { return _vertices.data(); }
    uint32_t VertexCount() const { return _count; }
    // World quads are four vertices each from vertex 0, drawn with a shared quad index list.
    uint32_t WorldQuads() const { return _worldQuads; }
    uint32_t InSceneFirst() const { return _worldQuads * 4u; }
    uint32_t InSceneCount() const { return _inSceneCount; }
    uint32_t OverlayFirst() const { return _worldQuads * 4u + _inSceneCount; }
    uint32_t OverlayCount() const { return _overlayCount; }
    // Grows whenever a frame needs more; the renderer resizes its GPU buffers to follow.
    uint32_t Capacity() const { return static_cast<uint32_t>(_vertices.size()); }

private:
    void Reserve(uint32_t vertices);
    void AddSprite(const RenderFrame& frame, uint32_t index, const SpriteAtlas& atlas);
    void AddStrip(const RenderFrame& frame, uint32_t index, const SpriteAtlas& atlas, float unitsPerPixel);
    void AddUi(const RenderFrame& frame, bool overlay);

    std::vector<WorldVertex> _vertices; // sized to capacity; the first _count are this frame's
    uint32_t _count = 0;
    uint32_t _worldQuads = 0;
    uint32_t _inSceneCount = 0;
    uint32_t _overlayCount = 0;
};

} // namespace Engine
