/*
 * Packs pictures into one square image and hands out sprites whose ids index their regions.
 * Reserve takes a place and registers the name, Paint copies the pixels and lists the change, and
 * Add does both. Owed painters run when pixels, version or changes are read, or just before the
 * image is released; after that, painted pixels live in patches.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
constexpr int GUTTER = 2;
constexpr int WHITE_SIZE = 4;
} // namespace

SpriteAtlas::SpriteAtlas() { Clear(); }

SpriteAtlas& SpriteAtlas::Instance() {
    static SpriteAtlas atlas;
    return atlas;
}

void SpriteAtlas::Clear() {
    _owed.clear();
    _image = Image(SIZE, SIZE);
    _released = false;
    _changes.clear();
    _regions.clear();
    _sprites.clear();
    _byName.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    Image white(WHITE_SIZE, WHITE_SIZE);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
    // The lists were just emptied, so this takes id 0, which WHITE relies on.
    Add("white", white, static_cast<float>(WHITE_SIZE));
    // Sample the white square's centre only, so filtering never reaches its edge.
    AtlasRegion& region = _regions[WHITE];
    // The square covers texels 2 to 6, so both edges collapse to 4 / 2048. This must follow Add,
    // whose Paint needs the full region.
    const float mid = 0.5f * (region.u0 + region.u1), midV = 0.5f * (region.v0 + region.v1);
    region.u0 = region.u1 = mid;
    region.v0 = region.v1 = midV;
    ++_version;
}

// Fills a shelf from left to right and opens the next below its tallest picture; earlier shelves
// are not revisited. A 100 x 50 picture takes 104 x 54 with its gutter. On failure x and y are
// left alone.
bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
    const int paddedW = w + 2 * GUTTER, paddedH = h + 2 * GUTTER;
    if (paddedW > SIZE || paddedH > SIZE) return false;
    if (_shelfX + paddedW > SIZE) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + paddedH > SIZE) return false;
    x = _shelfX + GUTTER;
    y = _shelfY + GUTTER;
    _shelfX += paddedW;
    _shelfHeight = std::max(_shelfHeight, paddedH);
    return true;
}

Sprite SpriteAtlas::Add(std::string name, const Image& picture, float pixelsPerUnit, Vector2 pivot,
                        float borderLeft, float borderBottom, float borderRight, float borderTop) {
    const size_t placed = _regions.size();
    const Sprite sprite = Reserve(std::move(name), picture.width, picture.height, pixelsPerUnit, pivot, borderLeft,
                                  borderBottom, borderRight, borderTop);
    // A failed Reserve returns id 0, and painting that would overwrite the white square; a grown
    // region list proves that a place was taken.
    if (_regions.size() > placed) Paint(sprite.id, picture);
    return sprite;
}

void SpriteAtlas::Paint(uint16_t id, const Image& picture) {
    if (id >= _regions.size()) return;
    const AtlasRegion& region = _regions[id];
    const int x = static_cast<int>(region.u0 * static_cast<float>(SIZE));
    const int y = static_cast<int>(region.v0 * static_cast<float>(SIZE));
    const int width = std::max(0, std::min(picture.width, static_cast<int>(region.u1 * static_cast<float>(SIZE)) - x));
    const int height = std::max(0, std::min(picture.height, SIZE - y));
    Patch patch{.x = x, .y = y, .width = width, .height = height, .pixels = {}};
    // After the release _image is empty, so the picture goes into its own patch, starting at 0, 0
    // instead of its atlas position.
    Image& into = _released ? patch.pixels : _image;
    if (_released) into = Image(width, height);
    const int intoX = _released ? 0 : x, intoY = _released ? 0 : y;
    for (int row = 0; row < height; ++row)
        std::memcpy(into.At(intoX, intoY + row), picture.At(0, row), static_cast<size_t>(width) * 4u);
    if (width > 0 && height > 0) _changes.push_back(std::move(patch));
    ++_version;
}

void SpriteAtlas::ReleasePixels() const {
    // Owed pictures are painted while the whole image still exists to receive them.
    PayOwedPictures();
    _image = Image();
    _released = true;
}

void SpriteAtlas::OwePictures(std::function<void(SpriteAtlas&)> paint) { _owed.push_back(std::move(paint)); }

void SpriteAtlas::PayOwedPictures() const {
    if (_owed.empty()) return;
    std::vector<std::function<void(SpriteAtlas&)>> owed;
    // Emptied before any painter runs, so one that reads the version does not start the painters
    // again, and one that owes more does not disturb this loop.
    owed.swap(_owed);
    // Logically const: the pictures were always meant to be there.
    for (const auto& paint : owed) paint(const_cast<SpriteAtlas&>(*this));
}

Sprite SpriteAtlas::Reserve(std::string name, int width, int height, float pixelsPerUnit, Vector2 pivot,
                            float borderLeft, float borderBottom, float borderRight, float borderTop) {
    // Ids are 16 bits wide, so the last one given out is 65534.
    if (_regions.size() >= 0xFFFF) return {};
    int x = 0, y = 0;
    if (width <= 0 || height <= 0 || !Place(width, height, x, y)) {
        Log::Error("Sprite atlas is full; sprite '" + name + "' is not drawn.");
        return {};
    }
    const float inv = 1.0f / static_cast<float>(SIZE);
    AtlasRegion region{static_cast<float>(x) * inv,
                       static_cast<float>(y) * inv,
                       static_cast<float>(x + width) * inv,
                       static_cast<float>(y + height) * inv,
                       borderLeft,
                       borderBottom,
                       borderRight,
                       borderTop};
    const auto id = static_cast<uint16_t>(_regions.size());
    _regions.push_back(region);
    // A scale of zero or less falls back to 100, which makes a 50 pixel picture 0.5 units wide.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Sprite sprite{id, {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu}, pivot};
    // Kept in step with _regions, because Find looks sprites up by the same id.
    _sprites.push_back(sprite);
    // A repeated name now finds the newer sprite; the older one remains valid by its id.
    _byName[std::move(name)] = id;
    ++_version;
    return sprite;
}

Sprite SpriteAtlas::Find(std::string_view name) const {
    const auto it = _byName.find(std::string(name));
    return it == _byName.end() ? Sprite{} : _sprites[it->second];
}

} // namespace Engine
