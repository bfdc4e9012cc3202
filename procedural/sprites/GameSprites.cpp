#include "procedural/sprites/GameSprites.h"

#include "platform/math/MathOps.h"
#include "platform/render/SpriteAtlas.h"
#include "procedural/sprites/RadialPolygon.h"
#include "procedural/sprites/SignedDistance.h"
#include "procedural/sprites/SpriteCanvas.h"

#include <cmath>
#include <vector>

namespace Quillfen::Content {

using Engine::TAU;
using Engine::Vector2;
using Blend = SpriteCanvas::Blend;
using Paint = SpriteCanvas::Paint;
using Bounds = SpriteCanvas::Bounds;

namespace {

constexpr float PX = 1.0f / GameSprites::PIXELS_PER_UNIT;
// Line weights, in units: the bright outlines and the finer inner marks.
constexpr float LINE = 4.0f * PX;
constexpr float THIN = 2.5f * PX;
// How far from an outline its distance must be exact: the widest line drawn along one.
constexpr float REACH = 5.0f * LINE;
// Dim fills behind the bright outlines.
constexpr float FILL_ALPHA = 0.26f;

int PixelsFor(float units) { return static_cast<int>(std::lround(units * GameSprites::PIXELS_PER_UNIT)); }

// The pivot of a sprite that stands on its shape's bottom edge.
Vector2 BasePivot(float height) {
    return {0.5f, static_cast<float>(GameSprites::MARGIN) /
                      static_cast<float>(PixelsFor(height) + 2 * GameSprites::MARGIN)};
}

Vector2 Polar(float angle, float radius) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }

// A small repeatable jitter in [-1, 1] for the crackling lines.
float Jitter(int i) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// A dim body with a bright rim just inside its outline.
void FillAndStroke(SpriteCanvas& canvas, const RadialPolygon& shape, Paint fill, float width, Paint stroke) {
    canvas.FillAndStroke(Bounds::Around({}, shape.OuterRadius() + width), fill, width, 0.5f * width, stroke,
                         [&](Vector2 p) { return shape.Distance(p); });
}

// --- The pictures --------------------------------------------------------------

void DrawCraft(SpriteCanvas& c) {
    // A sharp arrowhead on +y with a notched tail, a dim body and a bright rim.
    const std::vector<Vector2> hull{{0.0f, 0.48f}, {0.40f, -0.45f}, {0.0f, -0.23f}, {-0.40f, -0.45f}};
    c.FillAndStroke(Bounds::Around({}, 0.5f), {1.0f, FILL_ALPHA}, LINE, 0.5f * LINE, {1.0f, 1.0f},
                    [&](Vector2 p) { return SignedDistance::Polygon(p, hull); });
    // A cockpit chevron and a spine that catch the eye at the nose.
    const std::vector<Vector2> cockpit{{0.0f, 0.24f}, {0.13f, -0.08f}, {0.0f, 0.0f}, {-0.13f, -0.08f}};
    c.FillPolygon(cockpit, {1.0f, 0.5f});
    c.StrokePolygon(cockpit, THIN, 0.5f * THIN, {1.0f, 0.9f});
    c.Line({0.0f, -0.2f}, {0.0f, -0.06f}, THIN, {1.0f, 0.55f});
}

struct SawShape {
    int teeth;
    float depth;
};

// A grunt meets the player at about 25 px across (0.7 of a unit on a
// 720-line screen), so everything that tells the colours apart is drawn in
// lines of about two screen pixels there: a thick bright rim, one bold mark
// inside, nothing finer. The inside is dark and nearly opaque, so the bloom
// lights the edges and the mark, not a filled disc.
constexpr float RIM = 9.0f * PX;
constexpr float MARK = 8.0f * PX;
constexpr Paint DARK_CORE{0.2f, 0.9f};

// The blade every grunt shares: a toothed disc, dark inside, bright along its
// teeth. The variants add their marks on top.
void DrawSawBody(SpriteCanvas& c, SawShape shape) {
    const float tip = 0.485f;
    const RadialPolygon blade({}, SignedDistance::SawCorners({}, tip - shape.depth, tip, shape.teeth), 5,
                              REACH);
    FillAndStroke(c, blade, DARK_CORE, RIM, {1.0f, 1.0f});
}

// Plain: fine teeth and an empty middle but for a small hub.
void DrawSawGreen(SpriteCanvas& c) {
    DrawSawBody(c, {24, 0.06f});
    c.FillCircle({}, 0.06f, {1.0f, 1.0f});
}

// A few deep hooked teeth round a bold ring.
void DrawSawPurple(SpriteCanvas& c) {
    DrawSawBody(c, {7, 0.2f});
    c.StrokeCircle({}, 0.17f, MARK * 1.25f, {1.0f, 1.0f});
}

// A solid turret mount at the hub, where the gun barrel turns.
void DrawSawYellow(SpriteCanvas& c) {
    DrawSawBody(c, {14, 0.09f});
    c.FillCircle({}, 0.17f, {1.0f, 0.7f});
    c.StrokeCircle({}, 0.17f - 0.5f * MARK, MARK, {1.0f, 1.0f});
}

// A clock hand at three o'clock and a short one at twelve, from a bright hub:
// an L that turns as the saw spins (bullet time).
void DrawSawBlue(SpriteCanvas& c) {
    DrawSawBody(c, {16, 0.08f});
    c.Line({}, {0.29f, 0.0f}, MARK * 1.25f, {1.0f, 1.0f});
    c.Line({}, {0.0f, 0.19f}, MARK * 1.25f, {1.0f, 1.0f});
    c.FillCircle({}, 0.07f, {1.0f, 1.0f});
}

// A bright solid star (the gun unlock) in a dark moat. The white body is
// tinted past white, the brightest light of the arena: painted at full value
// its bloom closes over the star, so its lines are painted dimmer, to come
// out as bright as the other grunts' after the tint.
void DrawSawWhite(SpriteCanvas& c) {
    constexpr float VALUE = 0.65f;
    const float tip = 0.485f;
    const RadialPolygon blade({}, SignedDistance::SawCorners({}, tip - 0.08f, tip, 18), 5, REACH);
    FillAndStroke(c, blade, {0.0f, 0.95f}, 0.7f * RIM, {VALUE, 1.0f});
    const RadialPolygon star({}, SignedDistance::StarCorners({}, 0.3f, 0.13f, 5), 3, REACH);
    c.Fill(Bounds::Around({}, 0.34f), {VALUE, 1.0f}, [&](Vector2 p) { return star.Distance(p); });
}

// A jagged crackle round the hub that echoes the area ring it carries.
void DrawSawRed(SpriteCanvas& c) {
    DrawSawBody(c, {12, 0.1f});
    constexpr int ZIGS = 7;
    std::vector<Vector2> zigzag;
    for (int i = 0; i < ZIGS * 2; ++i) {
        const float angle = TAU * static_cast<float>(i) / static_cast<float>(ZIGS * 2);
        zigzag.push_back(Polar(angle, i % 2 == 0 ? 0.29f : 0.14f));
    }
    c.Stroke(Bounds::Around({}, 0.33f), MARK, {1.0f, 1.0f},
             [&](Vector2 p) { return SignedDistance::Polyline(p, zigzag, true); });
}

void DrawSawHighlight(SpriteCanvas& c) {
    // A band of light just inside the teeth: the glow sits on the edge, and the
    // dark middle stays dark.
    c.Shade(Bounds::Around({}, 0.45f), {1.0f, 0.9f}, [](Vector2 p) {
        const float r = p.Magnitude();
        const float rise = std::pow(std::clamp((r - 0.33f) / 0.07f, 0.0f, 1.0f), 2.0f);
        const float fall = 1.0f - std::clamp((r - 0.40f) / 0.05f, 0.0f, 1.0f);
        return rise * fall * fall;
    });
}

void DrawAreaRing(SpriteCanvas& c) {
    // A jagged, broken ring: short crackling dashes around radius 1 unit. The
    // points go round in equal steps, so a pixel's angle finds its few
    // neighbouring dashes.
    constexpr float RADIUS = 0.96f, REACH_OUT = 0.05f;
    constexpr int STEPS = 120;
    constexpr float STEP = TAU / static_cast<float>(STEPS);
    std::vector<Vector2> points;
    for (int k = 0; k <= STEPS; ++k)
        points.push_back(Polar(STEP * static_cast<float>(k), RADIUS + 0.024f * Jitter(k % STEPS)));
    const auto drawn = [](int step) { return step % 10 < 8; }; // a gap after every eight steps
    c.Shade(Bounds::Around({}, RADIUS + REACH_OUT), {1.0f, 1.0f}, [&](Vector2 p) {
        if (std::fabs(p.Magnitude() - RADIUS) > REACH_OUT) return 0.0f;
        const float angle = std::atan2(p.y, p.x);
        const int step = static_cast<int>(std::floor((angle < 0.0f ? angle + TAU : angle) / STEP));
        float best = 1e9f;
        for (int k = step - 1; k <= step + 1; ++k) {
            const int i = (k + STEPS) % STEPS;
            if (drawn(i))
                best = std::min(best, SignedDistance::Segment(p, points[static_cast<size_t>(i)],
                                                              points[static_cast<size_t>(i + 1)]));
        }
        return c.StrokeCoverage(best, LINE);
    });
    // A faint band inside shows the reach itself.
    c.Shade(Bounds::Around({}, RADIUS), {1.0f, 0.14f}, [&](Vector2 p) {
        const float inward = RADIUS - 0.02f - p.Magnitude();
        if (inward < 0.0f || inward > 0.22f) return 0.0f;
        const float t = 1.0f - inward / 0.22f;
        return t * t;
    });
}

void DrawSpike(SpriteCanvas& c) {
    const std::vector<Vector2> spike{{0.0f, 0.13f}, {0.065f, -0.128f}, {-0.065f, -0.128f}};
    c.FillPolygon(spike, {1.0f, 0.4f});
    c.StrokePolygon(spike, LINE * 0.8f, 0.4f * LINE, {1.0f, 1.0f});
}

void DrawPlayerBullet(SpriteCanvas& c) {
    // A long capsule: a soft halo around a white-hot core.
    const Vector2 a{0.0f, -0.15f}, b{0.0f, 0.15f};
    const auto core = [&](Vector2 p) { return SignedDistance::Segment(p, a, b) - 0.024f; };
    c.Glow(Bounds::Around({}, 0.22f), 0.042f, {1.0f, 0.55f}, core);
    c.Fill(Bounds::Around({}, 0.2f), {1.0f, 1.0f}, core);
}

void DrawGruntBullet(SpriteCanvas& c) {
    c.Glow(Bounds::Around({}, 0.15f), 0.045f, {1.0f, 0.4f},
           [](Vector2 p) { return SignedDistance::Circle(p, {}, 0.1f); });
    c.FillCircle({}, 0.075f, {1.0f, 1.0f});
    c.StrokeCircle({}, 0.105f, LINE, {1.0f, 1.0f});
}

void DrawGlow(SpriteCanvas& c) { c.RadialGlow({}, 0.49f, 2.2f, {1.0f, 1.0f}); }

void DrawSpark(SpriteCanvas& c) {
    // A thin streak, widest and brightest at its middle, tapering to points.
    c.Shade(Bounds::Around({}, 0.25f), {1.0f, 1.0f}, [&](Vector2 p) {
        const float along = std::fabs(p.y) / 0.24f;
        if (along >= 1.0f) return 0.0f;
        const float halfWidth = 0.022f * (1.0f - along);
        return c.Coverage(std::fabs(p.x) - halfWidth) * (1.0f - along * along);
    });
}

void DrawDot(SpriteCanvas& c) {
    c.Glow(Bounds::Around({}, 0.06f), 0.02f, {1.0f, 0.5f},
           [](Vector2 p) { return SignedDistance::Circle(p, {}, 0.038f); });
    c.FillCircle({}, 0.038f, {1.0f, 1.0f});
}

void DrawRing(SpriteCanvas& c) { c.StrokeCircle({}, 0.48f - 0.5f * LINE, LINE, {1.0f, 1.0f}); }

void DrawArrow(SpriteCanvas& c) {
    // A bold chevron on +y with a fainter one trailing it.
    const float w = 0.06f;
    c.Line({-0.19f, 0.0f}, {0.0f, 0.19f}, w, {1.0f, 1.0f});
    c.Line({0.19f, 0.0f}, {0.0f, 0.19f}, w, {1.0f, 1.0f});
    c.Line({-0.15f, -0.16f}, {0.0f, -0.01f}, w * 0.7f, {1.0f, 0.45f});
    c.Line({0.15f, -0.16f}, {0.0f, -0.01f}, w * 0.7f, {1.0f, 0.45f});
}

void DrawReticle(SpriteCanvas& c) {
    // A tiny saw outline, a ring broken at the diagonals and a centre dot.
    const RadialPolygon saw({}, SignedDistance::SawCorners({}, 0.245f, 0.29f, 12), 5, REACH);
    c.Stroke(Bounds::Around({}, 0.3f), THIN, {1.0f, 0.9f},
             [&](Vector2 p) { return saw.Distance(p) + 0.5f * THIN; });
    c.StrokeCircle({}, 0.15f, LINE, {1.0f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        const Vector2 dir = Polar(TAU * (0.125f + 0.25f * static_cast<float>(i)), 1.0f);
        c.Line(dir * 0.1f, dir * 0.2f, 0.05f, {1.0f, 1.0f, Blend::Erase});
    }
    c.FillCircle({}, 0.028f, {1.0f, 1.0f});
}

void DrawGunBarrel(SpriteCanvas& c) {
    // Long enough to reach past a 1-unit saw's teeth from its hub.
    const Vector2 half{0.055f, 0.3f};
    c.FillAndStroke({-half, half}, {1.0f, 0.35f}, THIN, 0.5f * THIN, {1.0f, 0.9f},
                    [&](Vector2 p) { return SignedDistance::RoundedBox(p, {}, half, 0.015f); });
    // The muzzle: a bright cap with a little heat below it.
    const Vector2 muzzle{0.0f, 0.24f};
    c.Glow(Bounds::Around(muzzle, 0.08f), 0.02f, {1.0f, 0.45f, Blend::Add}, [&](Vector2 p) {
        return SignedDistance::RoundedBox(p, muzzle, {0.045f, 0.03f}, 0.01f);
    });
    c.FillRoundedBox(muzzle, {0.064f, 0.04f}, 0.012f, {1.0f, 1.0f});
}

void DrawStickBase(SpriteCanvas& c) {
    constexpr float R = 0.96f;
    c.Shade(Bounds::Around({}, R), {1.0f, 1.0f}, [&](Vector2 p) {
        const float r = p.Magnitude() / R;
        return c.Coverage((r - 1.0f) * R) * (0.05f + 0.16f * r * r * r);
    });
    c.StrokeCircle({}, R - 0.5f * LINE, LINE, {1.0f, 0.95f});
}

void DrawStickKnob(SpriteCanvas& c) {
    constexpr float R = 0.46f;
    c.FillCircle({}, R, {0.55f, 0.75f});
    c.RadialGlow({0.0f, 0.0f}, R * 0.8f, 1.5f, {1.0f, 0.35f, Blend::Add});
    c.StrokeCircle({}, R - 0.5f * LINE, LINE, {1.0f, 1.0f});
}

// A rounded panel with a thin bright border over a dark fill.
void DrawFramed(SpriteCanvas& c, float radiusPixels, float fillValue, float fillAlpha) {
    const Bounds inner = c.Extent();
    const float inset = GameSprites::MARGIN * PX;
    const Vector2 half{inner.max.x - inset, inner.max.y - inset};
    const float radius = radiusPixels * PX;
    const float border = 2.5f * PX;
    c.FillRoundedBox({}, half, radius, {fillValue, fillAlpha});
    c.StrokeRoundedBox({}, half - Vector2{0.5f * border, 0.5f * border}, radius - 0.5f * border, border,
                       {1.0f, 1.0f});
}

// Opaque: nothing of the arena shows through a screen's panel.
void DrawPanel(SpriteCanvas& c) { DrawFramed(c, 16.0f, 0.08f, 1.0f); }
void DrawButton(SpriteCanvas& c) { DrawFramed(c, 12.0f, 0.22f, 0.72f); }

void DrawGridCell(SpriteCanvas& c) {
    // Lines through the cell's middle, so the tile's edges meet its neighbours'
    // mid-line; a faint haze along each line and a brighter crossing.
    const Bounds all = c.Extent();
    const auto cross = [](Vector2 p) { return std::min(std::fabs(p.x), std::fabs(p.y)); };
    c.Glow(all, 10.0f * PX, {1.0f, 0.1f}, [&](Vector2 p) { return cross(p) - PX; });
    c.Stroke(all, 2.0f * PX, {1.0f, 0.5f}, [&](Vector2 p) { return cross(p); });
    c.FillCircle({}, 3.0f * PX, {1.0f, 0.8f});
}

struct Entry {
    std::string_view name;
    GameSprites::Layout layout;
    void (*draw)(SpriteCanvas&);
};

constexpr float PANEL_BORDER = GameSprites::MARGIN + 16.0f + 4.0f;
constexpr float BUTTON_BORDER = GameSprites::MARGIN + 12.0f + 4.0f;

const std::array<Entry, GameSprites::COUNT> ENTRIES{{
    {"craft", {1.0f, 1.0f}, DrawCraft},
    {"saw green", {1.0f, 1.0f}, DrawSawGreen},
    {"saw purple", {1.0f, 1.0f}, DrawSawPurple},
    {"saw yellow", {1.0f, 1.0f}, DrawSawYellow},
    {"saw blue", {1.0f, 1.0f}, DrawSawBlue},
    {"saw white", {1.0f, 1.0f}, DrawSawWhite},
    {"saw red", {1.0f, 1.0f}, DrawSawRed},
    {"saw highlight", {1.0f, 1.0f}, DrawSawHighlight},
    {"area ring", {2.0f, 2.0f}, DrawAreaRing},
    {"spike", {0.14f, 0.26f, BasePivot(0.26f)}, DrawSpike},
    {"player bullet", {0.14f, 0.44f}, DrawPlayerBullet},
    {"grunt bullet", {0.3f, 0.3f}, DrawGruntBullet},
    {"glow", {1.0f, 1.0f}, DrawGlow},
    {"spark", {0.08f, 0.5f}, DrawSpark},
    {"dot", {0.125f, 0.125f}, DrawDot},
    {"ring", {1.0f, 1.0f}, DrawRing},
    {"arrow", {0.5f, 0.5f}, DrawArrow},
    {"reticle", {0.6f, 0.6f}, DrawReticle},
    {"gun barrel", {0.14f, 0.6f, BasePivot(0.6f)}, DrawGunBarrel},
    {"stick base", {2.0f, 2.0f}, DrawStickBase},
    {"stick knob", {1.0f, 1.0f}, DrawStickKnob},
    {"panel",
     {0.75f, 0.75f, {0.5f, 0.5f}, PANEL_BORDER, PANEL_BORDER, PANEL_BORDER, PANEL_BORDER},
     DrawPanel},
    {"button",
     {0.75f, 0.5f, {0.5f, 0.5f}, BUTTON_BORDER, BUTTON_BORDER, BUTTON_BORDER, BUTTON_BORDER},
     DrawButton},
    {"grid cell", {1.0f, 1.0f, {0.5f, 0.5f}, 0, 0, 0, 0, true}, DrawGridCell},
}};

const Entry& EntryOf(SpriteId id) {
    const auto index = static_cast<size_t>(id);
    return ENTRIES[index < ENTRIES.size() ? index : 0];
}

} // namespace

bool GameSprites::Make(Engine::SpriteAtlas& atlas) {
    const bool allFitted = Place(atlas);
    Paint(atlas);
    return allFitted;
}

bool GameSprites::MakeOwed(Engine::SpriteAtlas& atlas) {
    const bool allFitted = Place(atlas);
    atlas.OwePictures([this](Engine::SpriteAtlas& owing) { Paint(owing); });
    return allFitted;
}

bool GameSprites::Place(Engine::SpriteAtlas& atlas) {
    bool allFitted = true;
    for (int i = 0; i < COUNT; ++i) {
        const auto id = static_cast<SpriteId>(i);
        const Layout& layout = LayoutOf(id);
        int width = 0, height = 0;
        PictureSize(id, width, height);
        _sprites[static_cast<size_t>(i)] =
            atlas.Reserve(std::string(Name(id)), width, height, PIXELS_PER_UNIT, layout.pivot, layout.borderLeft,
                          layout.borderBottom, layout.borderRight, layout.borderTop);
        allFitted = allFitted && !_sprites[static_cast<size_t>(i)].IsNone();
    }
    return allFitted;
}

void GameSprites::Paint(Engine::SpriteAtlas& atlas) const {
    for (int i = 0; i < COUNT; ++i)
        if (!_sprites[static_cast<size_t>(i)].IsNone())
            atlas.Paint(_sprites[static_cast<size_t>(i)].id, Draw(static_cast<SpriteId>(i)));
}

Engine::Sprite GameSprites::Get(SpriteId id) const {
    const auto index = static_cast<size_t>(id);
    return index < _sprites.size() ? _sprites[index] : Engine::Sprite{};
}

Engine::Sprite GameSprites::Find(std::string_view name) const {
    for (size_t i = 0; i < ENTRIES.size(); ++i)
        if (ENTRIES[i].name == name) return _sprites[i];
    return {};
}

SpriteId GameSprites::Saw(int index) {
    return static_cast<SpriteId>(static_cast<int>(SpriteId::SawGreen) + std::clamp(index, 0, SAW_COUNT - 1));
}

std::string_view GameSprites::Name(SpriteId id) { return EntryOf(id).name; }

const GameSprites::Layout& GameSprites::LayoutOf(SpriteId id) { return EntryOf(id).layout; }

Engine::Image GameSprites::Draw(SpriteId id) { return Draw(id, PIXELS_PER_UNIT); }

namespace {
int PixelsOf(float units, float pixelsPerUnit) { return static_cast<int>(std::lround(units * pixelsPerUnit)); }
} // namespace

void GameSprites::PictureSize(SpriteId id, int& width, int& height) {
    const Layout& layout = LayoutOf(id);
    const int margin = layout.tiles ? 0 : MARGIN;
    width = PixelsOf(layout.width, PIXELS_PER_UNIT) + 2 * margin;
    height = PixelsOf(layout.height, PIXELS_PER_UNIT) + 2 * margin;
}

Engine::Image GameSprites::Draw(SpriteId id, float pixelsPerUnit) {
    const Entry& entry = EntryOf(id);
    const int margin = entry.layout.tiles ? 0 : MARGIN;
    SpriteCanvas canvas(PixelsOf(entry.layout.width, pixelsPerUnit) + 2 * margin,
                        PixelsOf(entry.layout.height, pixelsPerUnit) + 2 * margin, pixelsPerUnit);
    entry.draw(canvas);
    return canvas.Image();
}

} // namespace Quillfen::Content
