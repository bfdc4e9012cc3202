/*
 * Turns straight-alpha sRGB pixels into premultiplied texels and sends them to the bound texture
 * with their smaller levels. Both public uploads hand UploadArea a function that writes one level
 * 0 row; it gathers a band of rows, halves the band level by level and uploads each result.
 * UploadWhole has to come first for a texture, because it alone allocates the storage that
 * UploadRect writes into.
 */
#include "platform/backend/gl/AtlasTexture.h"

#include "platform/render/Image.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

float SrgbDecode(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float SrgbEncode(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The tables between 8-bit sRGB and linear light.
class Srgb {
public:
    Srgb() {
        for (int i = 0; i < 256; ++i) _decode[i] = SrgbDecode(static_cast<float>(i) / 255.0f);
        for (int i = 0; i <= ENCODE_STEPS; ++i)
            _encode[i] =
                static_cast<uint8_t>(std::lround(SrgbEncode(static_cast<float>(i) / ENCODE_STEPS) * 255.0f));
        for (int i = 0; i <= FINE_STEPS; ++i)
            _fineEncode[i] =
                static_cast<uint8_t>(std::lround(SrgbEncode(static_cast<float>(i) / FINE_STEPS) * 255.0f));
    }

    // Built at the first upload and shared by later ones, so the power functions run only while
    // the tables are filled.
    static const Srgb& Tables() {
        static const Srgb tables;
        return tables;
    }

    float Decode(uint8_t c) const { return _decode[c]; }
    // Takes 0 to 1 only: the index is not clamped, and 1 lands on entry 4096, the last, which is
    // why the table has one entry more than steps.
    uint8_t Encode(float linear) const { return _encode[static_cast<int>(linear * ENCODE_STEPS + 0.5f)]; }
    // Finer near black, where sRGB's steps are small.
    uint8_t EncodeFinely(float linear) const {
        return _fineEncode[static_cast<int>(linear * FINE_STEPS + 0.5f)];
    }

    // Straight sRGB texels to sRGB-encoded ones premultiplied in linear light.
    void Premultiply(const uint8_t* from, uint8_t* to, int texels) const {
        for (int i = 0; i < texels * 4; i += 4) {
            const uint8_t alpha = from[i + 3];
            // Full alpha scales by one, so the texel can go over as it is, without the lookups.
            if (alpha == 255) {
                std::memcpy(to + i, from + i, 4);
                continue;
            }
            const float a = static_cast<float>(alpha) / 255.0f;
            // White at alpha 128 becomes 188, not 128: the scaling by 0.502 happens in linear
            // light and the result is encoded again. Alpha itself is kept linear.
            for (int c = 0; c < 3; ++c) to[i + c] = Encode(Decode(from[i + c]) * a);
            to[i + 3] = alpha;
        }
    }

    // Each 2x2 block of `from` (`width` x `rows`) to one texel of `to`, averaged in linear light.
    void Halve(const uint8_t* from, uint8_t* to, int width, int rows) const {
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < rows / 2; ++y) {
            const uint8_t* top = from + 2 * static_cast<size_t>(y) * stride;
            const uint8_t* bottom = top + stride;
            uint8_t* out = to + static_cast<size_t>(y) * (stride / 2);
            for (int x = 0; x < width / 2; ++x) {
                const uint8_t* a = top + 8 * x;
                const uint8_t* b = bottom + 8 * x;
                // The colours are already premultiplied, so a transparent texel adds nothing to
                // the average and needs no weighting by alpha.
                for (int c = 0; c < 3; ++c)
                    out[4 * x + c] =
                        EncodeFinely(0.25f * (Decode(a[c]) + Decode(a[4 + c]) + Decode(b[c]) + Decode(b[4 + c])));
                // Adding 2 rounds to nearest: alphas 255, 255, 0 and 0 give 512 / 4 = 128.
                out[4 * x + 3] = static_cast<uint8_t>((a[3] + a[7] + b[3] + b[7] + 2) / 4);
            }
        }
    }

private:
    static constexpr int ENCODE_STEPS = 4096;
    static constexpr int FINE_STEPS = 1 << 16;
    float _decode[256];
    uint8_t _encode[ENCODE_STEPS + 1];
    uint8_t _fineEncode[FINE_STEPS + 1];
};

// Rows of level 0 that go up at once: a multiple of four, so each band makes whole rows of every level.
constexpr int BAND_ROWS = 64;
// One texel of the smallest level covers 4x4 of level 0, so an area has to start and end on
// multiples of four.
constexpr int ALIGN = 1 << AtlasTexture::MIP_LEVELS;

} // namespace

template <typename RowAt>
void AtlasTexture::UploadArea(int x, int y, int width, int height, int levels, RowAt rowAt) {
    const Srgb& srgb = Srgb::Tables();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int level = 0; level <= levels; ++level)
        _levels[level].resize(static_cast<size_t>(width >> level) * static_cast<size_t>(BAND_ROWS >> level) * 4u);
    for (int top = 0; top < height; top += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, height - top);
        for (int row = 0; row < rows; ++row) rowAt(top + row, _levels[0].data() + static_cast<size_t>(row) * width * 4u);
        for (int level = 0; level <= levels; ++level) {
            // Each level is made from the one before, so the levels have to run upwards. The last
            // band may have fewer rows, but still a multiple of four.
            if (level > 0) srgb.Halve(_levels[level - 1].data(), _levels[level].data(), width >> (level - 1), rows >> (level - 1));
            glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, (y + top) >> level, width >> level, rows >> level, GL_RGBA,
                            GL_UNSIGNED_BYTE, _levels[level].data());
        }
    }
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    for (std::vector<uint8_t>& band : _levels) std::vector<uint8_t>().swap(band);
}

void AtlasTexture::UploadWhole(const Image& pixels) {
    for (int level = 0; level <= MIP_LEVELS; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_SRGB8_ALPHA8, pixels.width >> level, pixels.height >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    // Without this limit GL would expect levels down to 1x1 and treat the texture as incomplete
    // when filtering between levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MIP_LEVELS);
    const Srgb& srgb = Srgb::Tables();
    UploadArea(0, 0, pixels.width, pixels.height, MIP_LEVELS,
               [&](int row, uint8_t* into) { srgb.Premultiply(pixels.At(0, row), into, pixels.width); });
}

void AtlasTexture::UploadRect(int x, int y, int width, int height, const Image& picture, int px, int py) {
    if (width <= 0 || height <= 0) return;
    // Widens the rectangle outwards to multiples of four: x 5 and width 6 give left 4 and right
    // 12, with the picture starting one texel in.
    const int left = x & ~(ALIGN - 1), top = y & ~(ALIGN - 1);
    const int right = (x + width + ALIGN - 1) & ~(ALIGN - 1), bottom = (y + height + ALIGN - 1) & ~(ALIGN - 1);
    const Srgb& srgb = Srgb::Tables();
    UploadArea(left, top, right - left, bottom - top, MIP_LEVELS, [&](int row, uint8_t* into) {
        // The band buffer still holds the rows of the band before, so what the picture does not
        // cover has to be cleared.
        std::fill(into, into + static_cast<size_t>(right - left) * 4u, uint8_t{0});
        const int sourceRow = top + row - y;
        if (sourceRow >= 0 && sourceRow < height)
            srgb.Premultiply(picture.At(px, py + sourceRow), into + static_cast<size_t>(x - left) * 4u, width);
    });
}

} // namespace Engine
