#pragma once

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The one texture every sprite, glyph and particle is drawn from. Pictures are
// packed into it at start-up (shelf packing, with a gutter so linear filtering
// never bleeds a neighbour in); the renderer uploads it whenever Version()
// changes, which in play it never does. Region 0 is a small white square, so
// untextured quads (lines, trails, UI fills) sample plain white.
//
// A window whose texture keeps the pixels may let the atlas drop its own
// copy once uploaded (ReleasePixels): what is painted afterwards (a glyph seen
// for the first time) is kept only as a patch until the renderer has it.
// Either way every painted rectangle is listed as a change, so the renderer
// uploads only that rectangle.
//
// Pictures may also be owed: their places are taken at once (a sprite's size is
// all the game needs) and a painter fills them in the first time anything reads
// the pixels or the version, which on a host that draws nothing never happens.
class SpriteAtlas {
public:
    static constexpr int SIZE = 2048;

    SpriteAtlas();

    // The process's atlas (the content fills it, the renderer reads it).
    static SpriteAtlas& Instance();

    // Packs `picture` and returns its sprite; `pixelsPerUnit` sets its world size.
    // Returns the none sprite (and logs) when the atlas is full.
    Sprite Add(std::string name, const Image& picture, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f},
               float borderLeft = 0, float borderBottom = 0, float borderRight = 0, float borderTop = 0);
    // Takes a place for a `width` x `height` picture without its pixels (Paint fills it in).
    Sprite Reserve(std::string name, int width, int height, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f},
                   float borderLeft = 0, float borderBottom = 0, float borderRight = 0, float borderTop = 0);
    // Copies `picture`, of the size reserved, into sprite `id`'s place.
    void Paint(uint16_t id, const Image& picture);
    // `paint` is called once, with this atlas, before the pixels or the version are next read.
    void OwePictures(std::function<void(SpriteAtlas&)> paint);
    // The sprite added under `name`, or the none sprite.
    Sprite Find(std::string_view name) const;

    const AtlasRegion& Region(uint16_t id) const { return _regions[id < _regions.size() ? id : 0]; }
    // The white texel region every untextured quad samples.
    static constexpr uint16_t WHITE = 0;
    const Image& Pixels() const {
        PayOwedPictures();
        return _image;
    }
    uint32_t Version() const {
        PayOwedPictures();
        return _version;
    }
    void Clear();

    // A painted rectangle the renderer has not had yet; `pixels` holds its
    // picture once the atlas has released its own, and is empty before.
    struct Patch {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        Image pixels;
    };
    const std::vector<Patch>& Changes() const {
        PayOwedPictures();
        return _changes;
    }
    // The renderer has every change listed (or the whole image): none is kept.
    // Part of the upload's bookkeeping, so callable on a const atlas.
    void ForgetChanges() const { _changes.clear(); }
    // Frees the whole image after its upload; later paints are kept as patches.
    // An atlas that has released its pixels cannot be uploaded whole again.
    void ReleasePixels() const;
    bool HoldsPixels() const { return !_released; }

private:
    bool Place(int w, int h, int& x, int& y);
    void PayOwedPictures() const;

    // The upload's bookkeeping (ForgetChanges, ReleasePixels) changes these on a const atlas.
    mutable Image _image;
    mutable std::vector<Patch> _changes;
    mutable bool _released = false;
    std::vector<AtlasRegion> _regions;
    std::vector<Sprite> _sprites;
    std::unordered_map<std::string, uint16_t> _byName;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    uint32_t _version = 1;
    mutable std::vector<std::function<void(SpriteAtlas&)>> _owed;
};

} // namespace Engine
