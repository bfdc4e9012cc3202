#include "procedural/sprites/GameIcon.h"

#include "platform/math/Color.h"
#include "procedural/sprites/GameSprites.h"
#include "procedural/sprites/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillfen::Content {

using Engine::Color;
using Engine::Vector2;

namespace {

constexpr float PI = 3.14159265f;

// Layout in icon units: the picture spans -0.5..0.5 each way, y up. The tile
// sits a little inside the edge, as the desktop's icons do.
constexpr float TILE_HALF = 0.46f;
constexpr float TILE_ROUNDING = 0.14f;
constexpr float GRID_CELL = 0.3f;
// The craft in the lower left, nose to the upper right, where the saw waits.
const Vector2 CRAFT_AT{-0.13f, -0.13f};
constexpr float CRAFT_SCALE = 0.46f;
const Vector2 SAW_AT{0.18f, 0.18f};
constexpr float SAW_SCALE = 0.36f;
constexpr float HEADING = -0.25f * PI; // the craft's nose is +y; a quarter turn less half of one
constexpr int GREEN_SPIKES = 3;
constexpr float SPIKE_RIM = 0.44f; // where a spike's base sits on a saw, in saw units
constexpr float SPIKE_HALF_LENGTH = 0.13f;

// Linear light, as the game's tints: above 1 blooms.
const Color FLOOR_TOP{0.014f, 0.018f, 0.045f, 1.0f};
const Color FLOOR_BOTTOM{0.003f, 0.004f, 0.012f, 1.0f};
const Color GRID{0.12f, 0.2f, 0.23f, 1.0f};
const Color RIM{0.22f, 0.36f, 0.4f, 1.0f};
const Color GREEN{0.25f, 1.0f, 0.45f, 1.0f};
const Color GREEN_GLOW{0.09f, 0.35f, 0.16f, 1.0f};
const Color BULLET{1.3f, 1.15f, 0.9f, 1.0f};

// The icon's light, opaque everywhere: the tile's own outline becomes the
// picture's alpha only when it is developed.
class IconFilm {
public:
    explicit IconFilm(int size)
        : _size(size), _rgb(static_cast<size_t>(size) * static_cast<size_t>(size) * 3u) {
        for (int y = 0; y < size; ++y) {
            const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Color floor = Engine::LerpColor(FLOOR_TOP, FLOOR_BOTTOM, t);
            for (int x = 0; x < size; ++x) {
                float* out = Pixel(x, y);
                out[0] = floor.r;
                out[1] = floor.g;
                out[2] = floor.b;
            }
        }
    }

    float PixelsPerUnit() const { return static_cast<float>(_size); }

    // Lays a grey straight-alpha picture drawn at this film's scale with its
    // centre at `centre` (icon units), turned `angle` radians counter-clockwise
    // and tinted; over what is there, or adding its light.
    void Stamp(const Engine::Image& picture, Vector2 centre, float angle, Color tint, bool additive) {
        const float size = static_cast<float>(_size);
        const float cx = (centre.x + 0.5f) * size, cy = (0.5f - centre.y) * size;
        const float c = std::cos(angle), s = std::sin(angle);
        const float halfW = 0.5f * static_cast<float>(picture.width),
                    halfH = 0.5f * static_cast<float>(picture.height);
        const float reach = std::sqrt(halfW * halfW + halfH * halfH) + 1.0f;
        const int x0 = std::max(0, static_cast<int>(cx - reach)),
                  x1 = std::min(_size, static_cast<int>(cx + reach) + 1);
        const int y0 = std::max(0, static_cast<int>(cy - reach)),
                  y1 = std::min(_size, static_cast<int>(cy + reach) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Film pixel to the picture's own frame (y up), then to its pixels.
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = cy - (static_cast<float>(y) + 0.5f);
                const float px = c * dx + s * dy + halfW, py = halfH - (-s * dx + c * dy);
                if (px < 0.0f || py < 0.0f || px > 2.0f * halfW || py > 2.0f * halfH) continue;
                float light = 0.0f, cover = 0.0f;
                Sample(picture, px, py, light, cover);
                float* out = Pixel(x, y);
                const float keep = additive ? 1.0f : 1.0f - cover;
                out[0] = out[0] * keep + light * tint.r;
                out[1] = out[1] * keep + light * tint.g;
                out[2] = out[2] * keep + light * tint.b;
            }
        }
    }

    // What is brighter than `threshold` spreads `radius` pixels round itself.
    void Bloom(float threshold, int radius, float strength) {
        if (radius < 1) return;
        std::vector<float> bright(_rgb.size());
        for (size_t i = 0; i < _rgb.size(); ++i) bright[i] = std::max(0.0f, _rgb[i] - threshold);
        Blur(bright, radius);
        for (size_t i = 0; i < _rgb.size(); ++i) _rgb[i] += strength * bright[i];
    }

    // To display colours, with the alpha of `outline` (a grey picture of the film's size).
    Engine::Image Develop(const Engine::Image& outline) const {
        Engine::Image image(_size, _size);
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const float* in = Pixel(x, y);
                uint8_t* out = image.At(x, y);
                for (int k = 0; k < 3; ++k) {
                    // A soft shoulder keeps bright white from clipping hard.
                    const float mapped = in[k] / (1.0f + 0.15f * in[k]) * 1.15f;
                    out[k] = static_cast<uint8_t>(
                        std::lround(std::pow(std::clamp(mapped, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f));
                }
                out[3] = outline.At(x, y)[3];
            }
        }
        return image;
    }

private:
    float* Pixel(int x, int y) {
        return &_rgb[(static_cast<size_t>(y) * static_cast<size_t>(_size) + static_cast<size_t>(x)) * 3u];
    }
    const float* Pixel(int x, int y) const { return const_cast<IconFilm*>(this)->Pixel(x, y); }

    // Bilinear over the premultiplied picture, clamped at its edges.
    static void Sample(const Engine::Image& picture, float px, float py, float& light, float& cover) {
        const float fx = px - 0.5f, fy = py - 0.5f;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                const uint8_t* p = picture.At(std::clamp(ix + i, 0, picture.width - 1),
                                              std::clamp(iy + j, 0, picture.height - 1));
                const float weight = (i ? ax : 1.0f - ax) * (j ? ay : 1.0f - ay);
                const float alpha = static_cast<float>(p[3]) / 255.0f;
                light += weight * alpha * static_cast<float>(p[0]) / 255.0f;
                cover += weight * alpha;
            }
        }
    }

    // Three box passes each way come close to a gaussian.
    void Blur(std::vector<float>& rgb, int radius) const {
        std::vector<float> line(static_cast<size_t>(_size));
        const float share = 1.0f / static_cast<float>(2 * radius + 1);
        for (int pass = 0; pass < 6; ++pass) {
            const bool alongRows = pass % 2 == 0;
            for (int l = 0; l < _size; ++l) {
                for (size_t k = 0; k < 3; ++k) {
                    const auto at = [&](int i) -> float& {
                        const auto along = static_cast<size_t>(std::clamp(i, 0, _size - 1));
                        const auto across = static_cast<size_t>(l);
                        const size_t n = static_cast<size_t>(_size);
                        return rgb[(alongRows ? across * n + along : along * n + across) * 3u + k];
                    };
                    float sum = 0.0f;
                    for (int i = -radius; i <= radius; ++i) sum += at(i);
                    for (int i = 0; i < _size; ++i) {
                        line[static_cast<size_t>(i)] = sum * share;
                        sum += at(i + radius + 1) - at(i - radius);
                    }
                    for (int i = 0; i < _size; ++i) at(i) = line[static_cast<size_t>(i)];
                }
            }
        }
    }

    int _size;
    std::vector<float> _rgb; // linear RGB, rows top to bottom
};

// What a small icon leaves out, and how much brighter it tints what stays, so
// that lines a fraction of a pixel wide still read.
struct Detail {
    bool grid;
    bool shotsAndSpikes;
    float boost;
};

Detail DetailFor(int size) { return {size >= 48, size >= 32, size >= 48 ? 1.0f : size >= 32 ? 1.4f : 2.0f}; }

Vector2 Along(float angle, float distance) {
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

void PaintFloor(IconFilm& film) {
    // The arena's own grid tile, repeated edge to edge from the centre out.
    const Engine::Image cell = GameSprites::Draw(SpriteId::GridCell, film.PixelsPerUnit() * GRID_CELL);
    const float step = static_cast<float>(cell.width) / film.PixelsPerUnit();
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
            film.Stamp(cell, {static_cast<float>(i) * step, static_cast<float>(j) * step}, 0.0f, GRID, true);
}

void PaintGrunt(IconFilm& film, Detail detail) {
    const float ppu = film.PixelsPerUnit() * SAW_SCALE;
    const Color green = Engine::ScaleRgb(GREEN, detail.boost);
    const Engine::Image spike = GameSprites::Draw(SpriteId::Spike, ppu);
    for (int i = 0; detail.shotsAndSpikes && i < GREEN_SPIKES; ++i) {
        const float angle = 0.1f * PI + 2.0f * PI * static_cast<float>(i) / GREEN_SPIKES;
        const Vector2 at = SAW_AT + Along(angle, (SPIKE_RIM + SPIKE_HALF_LENGTH) * SAW_SCALE);
        film.Stamp(spike, at, angle - 0.5f * PI, green, false);
    }
    film.Stamp(GameSprites::Draw(SpriteId::Glow, ppu * 1.6f), SAW_AT, 0.0f, GREEN_GLOW, true);
    film.Stamp(GameSprites::Draw(SpriteId::SawGreen, ppu), SAW_AT, 0.3f, green, false);
    film.Stamp(GameSprites::Draw(SpriteId::SawHighlight, ppu), SAW_AT, 0.0f, Engine::ScaleRgb(green, 0.35f),
               true);
}

void PaintCraft(IconFilm& film, Detail detail) {
    const float ppu = film.PixelsPerUnit() * CRAFT_SCALE;
    film.Stamp(GameSprites::Draw(SpriteId::Craft, ppu), CRAFT_AT, HEADING,
               Engine::ScaleRgb(GameSprites::CRAFT_TINT, detail.boost), false);
    if (!detail.shotsAndSpikes) return;
    // Two shots on their way, one from each side of the nose.
    const Engine::Image bullet = GameSprites::Draw(SpriteId::PlayerBullet, ppu);
    const Vector2 ahead = Along(HEADING + 0.5f * PI, 1.0f), aside = Along(HEADING, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 at = CRAFT_AT + ahead * (0.66f * CRAFT_SCALE) + aside * (side * 0.12f * CRAFT_SCALE);
        film.Stamp(bullet, at, HEADING, BULLET, true);
    }
}

void PaintRim(IconFilm& film, int size) {
    // A thin bright line inside the tile's edge that reaches a pixel past it,
    // so the pixels the edge fades through are the rim's colour.
    const float pixel = 1.0f / static_cast<float>(size);
    const float width = std::max(1.2f * pixel, 0.012f);
    const float middle = TILE_HALF + 0.5f * (pixel - width);
    SpriteCanvas rim(size, size, static_cast<float>(size));
    rim.StrokeRoundedBox({}, {middle, middle}, TILE_ROUNDING - (TILE_HALF - middle), width + pixel,
                         {1.0f, 1.0f});
    film.Stamp(rim.Image(), {}, 0.0f, RIM, true);
}

Engine::Image TileOutline(int size) {
    SpriteCanvas tile(size, size, static_cast<float>(size));
    tile.FillRoundedBox({}, {TILE_HALF, TILE_HALF}, TILE_ROUNDING, {1.0f, 1.0f});
    return tile.Image();
}

} // namespace

Engine::Image GameIcon::Paint(int size) {
    size = std::clamp(size, SMALLEST, LARGEST);
    const Detail detail = DetailFor(size);
    IconFilm film(size);
    if (detail.grid) PaintFloor(film);
    PaintGrunt(film, detail);
    PaintCraft(film, detail);
    film.Bloom(0.6f, std::max(1, size / 48), 0.8f);
    PaintRim(film, size);
    return film.Develop(TileOutline(size));
}

} // namespace Quillfen::Content
