/*
 * Flattens a frame into one vertex array: world quads first, then the in-scene UI's triangles,
 * then the overlay UI's. Build counts what the frame needs, grows the array once, then has the
 * sprite, strip and UI writers append through the shared cursor _count, which none of them checks
 * against the array's size. The count and the writers must therefore agree on how many vertices an
 * item yields. Sprites and strips are merged by sort order, so the world's draw order is simply
 * its order in the array.
 */
#include "platform/backend/gl/WorldBatch.h"

#include "platform/math/MathOps.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A sharp bend in a trail would need an endless miter; past this the join is clipped.
constexpr float MAX_MITER = 2.0f;

// Build counts with this and AddStrip writes by it, so the two can't disagree. A range running
// past the shared point list is cut short: with 10 points, a strip of 5 starting at 8 keeps 2
// points and makes 1 quad. The early return also keeps the subtraction from wrapping.
uint32_t StripQuads(const RenderFrame& frame, const StripItem& strip) {
    const auto available = static_cast<uint32_t>(frame.stripPoints.size());
    if (strip.firstPoint >= available) return 0;
    const uint32_t count = std::min(strip.pointCount, available - strip.firstPoint);
    return count >= 2 ? count - 1 : 0;
}

// Sets only what differs between corners, plus the blend flag; callers fill in the outline, mode
// and outline width themselves, since the array still holds the previous frame's values.
void SetQuadCorner(WorldVertex& vertex, Vector2 position, float u, float v, const Color& color,
                   float additive) {
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.u = u;
    vertex.v = v;
    vertex.color = color;
    vertex.additive = additive;
}

} // namespace

WorldBatch::WorldBatch() { Reserve(16384); }

void WorldBatch::Reserve(uint32_t vertices) {
    if (vertices <= _vertices.size()) return;
    // Resizes rather than reserves, because the writers index straight into the array. Growing by
    // at least half spares a slowly growing frame a reallocation each time: needing 16385 from
    // 16384 gives 24576.
    _vertices.resize(std::max<size_t>(vertices, _vertices.size() + _vertices.size() / 2));
}

void WorldBatch::Build(const RenderFrame& frame, const SpriteAtlas& atlas) {
    uint32_t quads = static_cast<uint32_t>(frame.sprites.size());
    for (const StripItem& strip : frame.strips) quads += StripQuads(frame, strip);
    // Rounds down to whole triangles, 7 vertices becoming 6; AddUi rounds the same way.
    const auto inScene = static_cast<uint32_t>(frame.uiInScene.vertices.size() / 3u * 3u);
    const auto overlay = static_cast<uint32_t>(frame.uiOverlay.vertices.size() / 3u * 3u);
    Reserve(quads * 4u + inScene + overlay);

    _count = 0;
    // Both lists arrive sorted; merging keeps each one's order and puts a
    // sprite before a strip of the same sort order.
    const auto spriteCount = static_cast<uint32_t>(frame.sprites.size());
    const auto stripCount = static_cast<uint32_t>(frame.strips.size());
    uint32_t s = 0, t = 0;
    while (s < spriteCount || t < stripCount) {
        // With sprites at 0, 2 and strips at 1, 2 the result is sprite 0, strip 1, sprite 2, strip
        // 2.
        if (t >= stripCount || (s < spriteCount && frame.sprites[s].sortOrder <= frame.strips[t].sortOrder))
            AddSprite(frame, s++, atlas);
        else
            AddStrip(frame, t++, atlas);
    }
    // Must be read before the UI is appended, while _count covers only four-vertex quads.
    _worldQuads = _count / 4u;
    _inSceneCount = inScene;
    AddUi(frame, false);
    _overlayCount = overlay;
    AddUi(frame, true);
}

void WorldBatch::AddSprite(const RenderFrame& frame, uint32_t index, const SpriteAtlas& atlas) {
    const SpriteItem& item = frame.sprites[index];
    const AtlasRegion& region = atlas.Region(item.sprite);
    // The pivot is a fraction of the size and lands on the item's position, which is also the
    // centre of rotation: width 4 with pivot 0.25 spans -1 to 3. Flipping swaps only texture
    // coordinates, so it never moves the quad.
    const float left = -item.pivot.x * item.size.x, right = left + item.size.x;
    const float bottom = -item.pivot.y * item.size.y, top = bottom + item.size.y;
    const float radians = item.angle * DEG_TO_RAD;
    const float c = std::cos(radians), s = std::sin(radians);
    const auto corner = [&](float x, float y) {
        return Vector2{item.position.x + c * x - s * y, item.position.y + s * x + c * y};
    };
    // v runs down the atlas: the sprite's top row is v0.
    const float uLeft = item.flipX ? region.u1 : region.u0, uRight = item.flipX ? region.u0 : region.u1;
    const float vTop = item.flipY ? region.v1 : region.v0, vBottom = item.flipY ? region.v0 : region.v1;
    const float additive = item.blend == BlendMode::Additive ? 1.0f : 0.0f;

    WorldVertex* quad = &_vertices[_count];
    SetQuadCorner(quad[0], corner(left, bottom), uLeft, vBottom, item.color, additive);
    SetQuadCorner(quad[1], corner(right, bottom), uRight, vBottom, item.color, additive);
    SetQuadCorner(quad[2], corner(left, top), uLeft, vTop, item.color, additive);
    SetQuadCorner(quad[3], corner(right, top), uRight, vTop, item.color, additive);

    const bool outlined = item.shader == SpriteShader::Outline && item.outlineThickness > 0.0f;
    const float thickness = std::clamp(item.outlineThickness, 0.0f, 1.0f);
    // The reach is in atlas uv, scaled by the region's shorter side, and the clamp stops it
    // exceeding OUTLINE_MARGIN of that side.
    const float width =
        outlined ? thickness * OUTLINE_MARGIN * std::min(region.u1 - region.u0, region.v1 - region.v0) : 0.0f;
    for (int i = 0; i < 4; ++i) {
        WorldVertex& vertex = quad[i];
        vertex.outline = item.outlineColor;
        // Stored unflipped, because the shader clamps its outline taps between these corners and
        // needs the lower one first.
        vertex.regionU0 = region.u0;
        vertex.regionV0 = region.v0;
        vertex.regionU1 = region.u1;
        vertex.regionV1 = region.v1;
        vertex.mode = outlined ? MODE_OUTLINE : MODE_PLAIN;
        vertex.outlineWidth = width;
    }
    _count += 4;
}

void WorldBatch::AddStrip(const RenderFrame& frame, uint32_t index, const SpriteAtlas& atlas) {
    const StripItem& strip = frame.strips[index];
    const uint32_t quads = StripQuads(frame, strip);
    if (quads == 0) return;
    const StripPoint* points = &frame.stripPoints[strip.firstPoint];
    const uint32_t count = quads + 1;
    const AtlasRegion& white = atlas.Region(SpriteAtlas::WHITE);
    const float additive = strip.blend == BlendMode::Additive ? 1.0f : 0.0f;

    // Each point gets one edge pair across the ribbon, on the bisector of its
    // two segments, so consecutive quads share their edges and bends stay joined.
    Vector2 lastDirection{1.0f, 0.0f};
    Vector2 previousLeft, previousRight;
    for (uint32_t i = 0; i < count; ++i) {
        const Vector2 in =
            i > 0 ? (points[i].position - points[i - 1].position).Normalized() : Vector2::Zero();
        const Vector2 out =
            i + 1 < count ? (points[i + 1].position - points[i].position).Normalized() : Vector2::Zero();
        Vector2 direction = (in + out).Normalized();
        // Opposite segments cancel out on a full reversal, so the outgoing one decides, then the
        // incoming one; points with neither keep the last direction used.
        if (direction == Vector2::Zero()) direction = out != Vector2::Zero() ? out : in;
        if (direction == Vector2::Zero()) direction = lastDirection;
        lastDirection = direction;
        const Vector2 normal{-direction.y, direction.x};
        // Miter: the edge pair is wider at a bend, so the ribbon keeps its width across it.
        const Vector2 segment = out != Vector2::Zero() ? out : in;
        // A right-angle bend puts the bisector 45 degrees off the segment: cosine 0.707, miter
        // 1.41. From a 120 degree turn on, the cosine is 0.5 or less and the miter stays at 2.
        const float cosine = std::fabs(Dot(direction, segment));
        const float miter = cosine > 1.0f / MAX_MITER ? 1.0f / cosine : MAX_MITER;
        const Vector2 offset = normal * (points[i].halfWidth * miter);
        const Vector2 left = points[i].position + offset, right = points[i].position - offset;
        if (i > 0) {
            WorldVertex* quad = &_vertices[_count];
            // Same corner order and winding as a sprite's quad, as both share one run of quads.
            // All corners sample one point of the white region, so the colour blends only between
            // the two points' colours.
            SetQuadCorner(quad[0], previousLeft, white.u0, white.v0, points[i - 1].color, additive);
            SetQuadCorner(quad[1], previousRight, white.u0, white.v0, points[i - 1].color, additive);
            SetQuadCorner(quad[2], left, white.u0, white.v0, points[i].color, additive);
            SetQuadCorner(quad[3], right, white.u0, white.v0, points[i].color, additive);
            for (int k = 0; k < 4; ++k) {
                quad[k].outline = Color{0, 0, 0, 0};
                quad[k].mode = MODE_PLAIN;
                quad[k].outlineWidth = 0.0f;
            }
            _count += 4;
        }
        previousLeft = left;
        previousRight = right;
    }
}

void WorldBatch::AddUi(const RenderFrame& frame, bool overlay) {
    const std::vector<UiVertex>& source = overlay ? frame.uiOverlay.vertices : frame.uiInScene.vertices;
    const size_t count = source.size() / 3u * 3u;
    for (size_t i = 0; i < count; ++i) {
        const UiVertex& from = source[i];
        // Positions pass through untouched, and additive stays 0 so UI always covers by its alpha.
        WorldVertex& to = _vertices[_count++];
        to.x = from.position.x;
        to.y = from.position.y;
        to.u = from.uv.x;
        to.v = from.uv.y;
        to.color = from.color;
        to.outline = Color{0, 0, 0, 0};
        to.mode = from.shade == UiShade::Text ? MODE_TEXT : MODE_PLAIN;
        to.additive = 0.0f;
        to.outlineWidth = 0.0f;
    }
}

} // namespace Engine
