/*
 * Renders sprites from an atlas into a picture using a small software compositor. Compose draws
 * into a Film, first the dressed grunts in two sizes and then each sprite in a grid cell, and
 * afterwards blooms and develops it. Film stays in linear light without an upper limit until
 * Develop, so tints above 1 survive long enough to feed the bloom. AtlasPreview bypasses Film and
 * blends the atlas bytes directly over a flat colour.
 */
#include "procedural/sprites/SpriteContactSheet.h"

#include "platform/math/Color.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteAtlas.h"
#include "procedural/sprites/GameSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Quillfen::Content {

using Engine::Color;
using Engine::Vector2;

namespace {

constexpr float DEG = 3.14159265f / 180.0f;
// Linear light, like the tints below; Develop applies the display curve later.
const Color BACKGROUND{0.01f, 0.012f, 0.03f, 1.0f};
// Indexed by grunt colour number and by a saw's offset from SawGreen, so the order has to follow
// the saw ids. Entry 4 goes above 1 on purpose-built float film, where Bloom picks up the excess.
const std::array<Color, GameSprites::SAW_COUNT> GRUNT_COLOURS{{
    {0.25f, 1.0f, 0.45f, 1.0f},
    {0.7f, 0.36f, 1.0f, 1.0f},
    {1.0f, 0.85f, 0.25f, 1.0f},
    {0.25f, 0.55f, 1.0f, 1.0f},
    {1.6f, 1.6f, 1.7f, 1.0f},
    {1.0f, 0.25f, 0.3f, 1.0f},
}};
const Color WARM_WHITE{1.3f, 1.15f, 0.9f, 1.0f};
const Color UI_ACCENT{0.55f, 0.9f, 1.0f, 1.0f};

// A float RGB picture the sprites are composited into (premultiplied, HDR).
class Film {
public:
    Film(int width, int height)
        : _width(width), _height(height), _rgb(static_cast<size_t>(width * height) * 3u) {
        for (size_t i = 0; i < _rgb.size(); i += 3) {
            _rgb[i] = BACKGROUND.r;
            _rgb[i + 1] = BACKGROUND.g;
            _rgb[i + 2] = BACKGROUND.b;
        }
    }

    // Draws a sprite centred on its pivot at pixel `at`, `pixelsPerUnit` film
    // pixels to a world unit, turned `angle` degrees counter-clockwise.
    void Draw(const Engine::SpriteAtlas& atlas, Engine::Sprite sprite, Vector2 at, float pixelsPerUnit,
              float scale, float angle, Color tint, bool additive) {
        // An absent sprite leaves the film untouched.
        if (sprite.IsNone()) return;
        const Engine::AtlasRegion& region = atlas.Region(sprite.id);
        // The region is in fractions of the atlas; multiplying by SIZE gives its size in texels.
        const float texW = (region.u1 - region.u0) * Engine::SpriteAtlas::SIZE;
        const float texH = (region.v1 - region.v0) * Engine::SpriteAtlas::SIZE;
        const float w = sprite.size.x * pixelsPerUnit * scale, h = sprite.size.y * pixelsPerUnit * scale;
        const float c = std::cos(angle * DEG), s = std::sin(angle * DEG);
        // The whole diagonal, not half of it: a pivot in one corner puts the opposite corner that
        // far away, in whatever direction the angle turns it.
        const float reach = std::sqrt(w * w + h * h);
        const int x0 = std::max(0, static_cast<int>(at.x - reach)),
                  x1 = std::min(_width, static_cast<int>(at.x + reach) + 1);
        const int y0 = std::max(0, static_cast<int>(at.y - reach)),
                  y1 = std::min(_height, static_cast<int>(at.y + reach) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Film pixel to the sprite's own frame (y up), then to texels.
                const float dx = static_cast<float>(x) + 0.5f - at.x,
                            dy = at.y - (static_cast<float>(y) + 0.5f);
                // Turns the pixel's offset back by the sprite's angle. At 90 degrees a pixel
                // straight above the pivot gets a positive lx, so the sprite's right side points
                // up.
                const float lx = c * dx + s * dy, ly = -s * dx + c * dy;
                // Offsets are measured from the pivot, so adding it gives 0 to 1 across the
                // sprite. The search square is larger than the sprite, and the next test drops the
                // rest.
                const float u = lx / w + sprite.pivot.x, v = ly / h + sprite.pivot.y;
                if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
                float texel[4];
                // v grows upwards but texel rows grow downwards, hence 1 - v.
                Sample(atlas, region, u * texW, (1.0f - v) * texH, texW, texH, texel);
                float* out =
                    &_rgb[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
                          3u];
                // The texel is already premultiplied, so it is added without another factor of
                // alpha. Grey 0.5 at alpha 0.5 over 0.2 with a tint of 1 gives 0.6, or 0.7 when
                // additive. The tint's own alpha is not used.
                const float keep = additive ? 1.0f : 1.0f - texel[3];
                out[0] = out[0] * keep + texel[0] * tint.r;
                out[1] = out[1] * keep + texel[1] * tint.g;
                out[2] = out[2] * keep + texel[2] * tint.b;
            }
        }
    }

    // A rough bloom: what is brighter than `threshold` spreads by two blurs.
    void Bloom(float threshold, float strength) {
        std::vector<float> bright(_rgb.size());
        // Only the excess spreads: 1.0 against a threshold of 0.6 contributes 0.4.
        for (size_t i = 0; i < _rgb.size(); ++i) bright[i] = std::max(0.0f, _rgb[i] - threshold);
        // Copied before the first blur, so that both blurs start from the same sharp picture.
        std::vector<float> wide = bright;
        Blur(bright, 3);
        Blur(wide, 12);
        // The weights sum to 1.4. In a flat area with an excess of 0.4 and strength 0.7, this adds
        // 0.392.
        for (size_t i = 0; i < _rgb.size(); ++i) _rgb[i] += strength * (0.6f * bright[i] + 0.8f * wide[i]);
    }

    Engine::Image Develop() const {
        Engine::Image image(_width, _height);
        for (size_t i = 0, n = static_cast<size_t>(_width * _height); i < n; ++i) {
            for (size_t k = 0; k < 3; ++k) {
                // Linear to display with a soft shoulder, so HDR white stays white.
                const float linear = _rgb[i * 3 + k];
                // The two 1.15 factors cancel at a linear value of 1, which maps to exactly 1;
                // brighter values are clipped by the clamp below. Middle values rise slightly, 0.5
                // to about 0.535.
                const float mapped = linear / (1.0f + 0.15f * linear) * 1.15f;
                image.pixels[i * 4 + k] = static_cast<uint8_t>(
                    std::lround(std::pow(std::clamp(mapped, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f));
            }
            image.pixels[i * 4 + 3] = 255;
        }
        return image;
    }

private:
    static void Sample(const Engine::SpriteAtlas& atlas, const Engine::AtlasRegion& region, float tx,
                       float ty, float texW, float texH, float out[4]) {
        // Bilinear over premultiplied texels, as the renderer filters them.
        const Engine::Image& pixels = atlas.Pixels();
        // Rounded, since the fraction times SIZE can land just below the whole texel it stands
        // for.
        const int ox = static_cast<int>(std::lround(region.u0 * Engine::SpriteAtlas::SIZE));
        const int oy = static_cast<int>(std::lround(region.v0 * Engine::SpriteAtlas::SIZE));
        // Texel centres sit at halves, so tx = 3.5 becomes 3 with no blend towards texel 4.
        const float fx = tx - 0.5f, fy = ty - 0.5f;
        // Floor rather than a plain cast, which would round negatives towards zero: tx = 0.2 gives
        // -0.3, and needs index -1 with weight 0.7 on the next texel.
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                // Clamping to the region repeats its edge texels and keeps neighbouring atlas
                // sprites from bleeding in.
                const int sx = std::clamp(ix + i, 0, static_cast<int>(texW) - 1);
                const int sy = std::clamp(iy + j, 0, static_cast<int>(texH) - 1);
                const uint8_t* p = pixels.At(ox + sx, oy + sy);
                const float weight = (i ? ax : 1.0f - ax) * (j ? ay : 1.0f - ay);
                const float a = p[3] / 255.0f;
                // Alpha multiplies the colour before the weights sum it, so the colour stored
                // under transparent texels adds nothing.
                for (int k = 0; k < 3; ++k) out[k] += weight * a * (p[k] / 255.0f);
                out[3] += weight * a;
            }
        }
    }

    void Blur(std::vector<float>& channel, int radius) const {
        // Three box passes each way approximate a gaussian.
        std::vector<float> line(static_cast<size_t>(std::max(_width, _height)) * 3u);
        for (int pass = 0; pass < 3; ++pass) {
            // The same routine serves rows and columns. Along a row, samples are 3 floats apart
            // and lines _width * 3 apart; the second call swaps the two.
            BoxPass(channel, line, radius, _width, _height, 3, _width * 3);
            BoxPass(channel, line, radius, _height, _width, _width * 3, 3);
        }
    }

    static void BoxPass(std::vector<float>& data, std::vector<float>& line, int radius, int length, int lines,
                        int step, int lineStep) {
        // The window holds the sample and radius neighbours on each side, 7 samples for radius 3.
        const float inv = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            const size_t base = static_cast<size_t>(l) * static_cast<size_t>(lineStep);
            for (int k = 0; k < 3; ++k) {
                float sum = 0.0f;
                // Reads past either end repeat the border sample, so the edges do not darken.
                const auto at = [&](int i) {
                    return data[base +
                                static_cast<size_t>(std::clamp(i, 0, length - 1)) *
                                    static_cast<size_t>(step) +
                                static_cast<size_t>(k)];
                };
                for (int i = -radius; i <= radius; ++i) sum += at(i);
                for (int i = 0; i < length; ++i) {
                    line[static_cast<size_t>(i)] = sum * inv;
                    // Slides the window instead of summing it again, so the cost per sample does
                    // not grow with radius. With radius 3 at i = 0, sample 4 enters and sample -3
                    // leaves.
                    sum += at(i + radius + 1) - at(i - radius);
                }
                // Copied back only once the line is finished, because the sliding sum still reads
                // the unblurred samples from data.
                for (int i = 0; i < length; ++i)
                    data[base + static_cast<size_t>(i) * static_cast<size_t>(step) + static_cast<size_t>(k)] =
                        line[static_cast<size_t>(i)];
            }
        }
    }

    int _width;
    int _height;
    // Row by row from the top, three linear floats a pixel, with no upper limit.
    std::vector<float> _rgb;
};

// One grunt as it shows in play: saw, inner glow, spikes on the rim and its
// colour's extras.
void DrawGrunt(Film& film, const Engine::SpriteAtlas& atlas, const GameSprites& sprites, int colour,
               Vector2 at, float ppu, float spin) {
    const Color tint = GRUNT_COLOURS[static_cast<size_t>(colour)];
    // These numbers are positions in GRUNT_COLOURS.
    const bool red = colour == 5, yellow = colour == 2;
    // Drawn first, so the spikes and saw cover the ring where they are opaque.
    if (red) film.Draw(atlas, sprites.Get(SpriteId::AreaRing), at, ppu, 1.1f, spin * 0.3f, tint, true);
    constexpr int SPIKES = 5;
    const float rim = 0.44f;
    for (int i = 0; i < SPIKES; ++i) {
        const float angle = spin + 360.0f * static_cast<float>(i) / SPIKES;
        // Angle 0 points up the film and 90 points left, the same counter-clockwise sense Draw
        // uses, so each spike turns with its place on the rim.
        const Vector2 dir{-std::sin(angle * DEG), -std::cos(angle * DEG)}; // film y is down
        film.Draw(atlas, sprites.Get(SpriteId::Spike), at + dir * (rim * ppu), ppu, 1.0f, angle, tint, false);
    }
    // Drawn after the spikes, so the saw covers their inner ends.
    film.Draw(atlas, sprites.Get(GameSprites::Saw(colour)), at, ppu, 1.0f, spin, tint, false);
    // Always at angle 0, so the glow stays still while the saw turns.
    film.Draw(atlas, sprites.Get(SpriteId::SawHighlight), at, ppu, 1.0f, 0.0f, Engine::ScaleRgb(tint, 0.35f),
              true);
    if (yellow) film.Draw(atlas, sprites.Get(SpriteId::GunBarrel), at, ppu, 1.0f, -30.0f, tint, false);
}

} // namespace

Engine::Image SpriteContactSheet::Compose(const Engine::SpriteAtlas& atlas, const GameSprites& sprites) {
    constexpr int CELL = 208;
    constexpr int COLUMNS = 8;
    constexpr int SMALL_ROW = 120;
    // Rounds up, so a partly filled last row still gets its height: 17 sprites would need 3 rows.
    const int plainRows = (GameSprites::COUNT + COLUMNS - 1) / COLUMNS;
    const int topRow = 300;
    Film film(COLUMNS * CELL, topRow + SMALL_ROW + plainRows * CELL);

    for (int colour = 0; colour < GameSprites::SAW_COUNT; ++colour) {
        // Splits the 1664 pixel width into six columns of about 277, with the first grunt centred
        // near 139.
        const float x = (static_cast<float>(colour) + 0.5f) * (COLUMNS * CELL / 6.0f);
        DrawGrunt(film, atlas, sprites, colour, {x, topRow * 0.5f}, GameSprites::PIXELS_PER_UNIT,
                  12.0f * colour);
        DrawGrunt(film, atlas, sprites, colour, {x, topRow + SMALL_ROW * 0.5f}, 54.0f, 12.0f * colour);
    }

    for (int i = 0; i < GameSprites::COUNT; ++i) {
        // Relies on the ids running from 0 to COUNT - 1 without gaps.
        const auto id = static_cast<SpriteId>(i);
        const Engine::Sprite sprite = sprites.Get(id);
        const Vector2 centre{(static_cast<float>(i % COLUMNS) + 0.5f) * CELL,
                             static_cast<float>(topRow + SMALL_ROW) +
                                 (static_cast<float>(i / COLUMNS) + 0.5f) * CELL};
        // Show each at its own size, shrunk only when it would not fit its cell.
        const float longest = std::max(sprite.size.x, sprite.size.y) * GameSprites::PIXELS_PER_UNIT;
        // Leaves at least 8 pixels on each side: a 256 pixel sprite is scaled by 0.75 to 192. The
        // inner max avoids dividing by zero for a sprite without size.
        const float scale = std::min(1.0f, (CELL - 16) / std::max(longest, 1.0f));
        Color tint = UI_ACCENT;
        bool additive = false;
        // Needs the saw ids to be consecutive and in the order of GRUNT_COLOURS.
        if (i >= static_cast<int>(SpriteId::SawGreen) && i <= static_cast<int>(SpriteId::SawRed))
            tint = GRUNT_COLOURS[static_cast<size_t>(i - static_cast<int>(SpriteId::SawGreen))];
        switch (id) {
        case SpriteId::Craft: tint = GameSprites::CRAFT_TINT; break;
        case SpriteId::AreaRing: tint = GRUNT_COLOURS[5]; break;
        case SpriteId::Spike: tint = GRUNT_COLOURS[1]; break;
        case SpriteId::GunBarrel: tint = GRUNT_COLOURS[2]; break;
        case SpriteId::GruntBullet: tint = GRUNT_COLOURS[2]; break;
        case SpriteId::PlayerBullet:
        case SpriteId::Spark:
        case SpriteId::Dot:
        case SpriteId::Glow:
            tint = WARM_WHITE;
            additive = true;
            break;
        case SpriteId::GridCell: tint = Engine::ScaleRgb(UI_ACCENT, 0.35f); break;
        default: break;
        }
        const Vector2 pivotShift{(sprite.pivot.x - 0.5f) * sprite.size.x,
                                 (sprite.pivot.y - 0.5f) * sprite.size.y};
        const Vector2 at{centre.x + pivotShift.x * GameSprites::PIXELS_PER_UNIT * scale,
                         centre.y + pivotShift.y * GameSprites::PIXELS_PER_UNIT * scale};
        film.Draw(atlas, sprite, at, GameSprites::PIXELS_PER_UNIT, scale, 0.0f, tint, additive);
    }
    // Runs once after all drawing, while values above 1 still exist; Develop clips them.
    film.Bloom(0.6f, 0.7f);
    return film.Develop();
}

Engine::Image SpriteContactSheet::AtlasPreview(const Engine::SpriteAtlas& atlas) {
    const Engine::Image& pixels = atlas.Pixels();
    // Only the rows in use, to the last one any sprite reaches.
    int used = 0;
    // Rows are visited in order, so the last assignment belongs to the lowest row with any
    // opacity. An empty atlas leaves 0, and the preview is then one row high.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y)[3] != 0) used = y + 1;
    Engine::Image preview(pixels.width, std::max(used, 1));
    const uint8_t floor[3] = {24, 28, 48};
    for (int y = 0; y < preview.height; ++y) {
        for (int x = 0; x < preview.width; ++x) {
            const uint8_t* in = pixels.At(x, y);
            uint8_t* out = preview.At(x, y);
            // Adding 127 rounds the division to nearest. White at alpha 128 over 24 gives 140;
            // alpha 0 gives the floor colour exactly.
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint8_t>((in[k] * in[3] + floor[k] * (255 - in[3]) + 127) / 255);
            out[3] = 255;
        }
    }
    return preview;
}

bool SpriteContactSheet::WritePng(const std::string& path, const Engine::Image& picture) {
    return Engine::WritePng(path, picture);
}

} // namespace Quillfen::Content
