#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

struct Image;

// Uploads the sprite atlas into the bound texture: premultiplied in linear
// light, stored sRGB-encoded (the sampler decodes before filtering, so edges
// blend as light does). The whole atlas goes up band by band, and a rectangle
// painted later alone, each with the smaller levels over it made here,
// box-filtered in linear light: the driver's mipmap making goes over the whole
// atlas, about a tenth of a second on a software renderer, where ours takes a
// few hundredths and only over what changed.
class AtlasTexture {
public:
    // Sprites are painted at 128 px a unit and a grunt is shown at about 25:
    // without smaller levels its lines would sparkle and break up. Two levels
    // keep the blur inside the margin round each sprite, so neighbours never bleed in.
    static constexpr int MIP_LEVELS = 2;

    // Makes every level of the bound texture `pixels`' size and fills them from `pixels`.
    void UploadWhole(const Image& pixels);
    // Fills the rectangle at (x, y) from `picture`'s (px, py) on, `width` by
    // `height`, and the texels of the smaller levels over it. What lies round
    // it up to a multiple of four texels is taken as transparent: the atlas's
    // gutters keep that much clear between sprites.
    void UploadRect(int x, int y, int width, int height, const Image& picture, int px, int py);

private:
    // Fills the area at (x, y), multiples of four texels all, band by band, in
    // level 0 and the `levels` levels below it: `rowAt` writes one premultiplied row of level 0.
    template <typename RowAt> void UploadArea(int x, int y, int width, int height, int levels, RowAt rowAt);

    std::vector<uint8_t> _levels[MIP_LEVELS + 1]; // one band of each level
};

} // namespace Engine
