/*
 * Turns a TrueType file into distance-field glyph pictures in a shared sprite atlas, with metrics
 * scaled to BAKE_SIZE. Load reads the file and prepares printable ASCII in one go: glyphs are
 * measured and their regions reserved at once, while drawing the pictures is handed to the atlas
 * as a job. Other characters in the table are baked one by one when Find first meets them. A state
 * per slot remembers the outcome, so the font is searched once for each. Whatever the table or the
 * font lacks shares one missing glyph.
 */
#include "platform/ui/Font.h"

#include "platform/ui/Utf8Decoder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

namespace {

// Code points below this are their own slot number; the extra ones follow from here on, in their
// sorted order.
constexpr char32_t LATIN_END = 0x180; // end of Latin Extended-A

// Punctuation, signs and letters past the Latin blocks that dates and menus use, sorted.
constexpr char32_t EXTRA_CODEPOINTS[] = {
    0x0218, 0x0219, 0x021A, 0x021B, // Romanian comma-below letters
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2212, 0xFFFD,
};
constexpr int EXTRA_COUNT = static_cast<int>(std::size(EXTRA_CODEPOINTS));
constexpr float GLYPH_PIXELS_PER_UNIT = 100.0f;
constexpr Vector2 GLYPH_PIVOT{0.0f, 1.0f};

} // namespace

// The font info points into data, so data must not be reassigned or resized once stbtt_InitFont
// has run. It is held by a shared pointer because the picture job in BakeAscii also needs it and
// may outlast the Font.
struct Font::File {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font(const std::string& path, SpriteAtlas& atlas)
    : _path(path), _atlas(atlas), _file(std::make_shared<File>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, SpriteAtlas& atlas, std::string& error) {
    std::unique_ptr<Font> font(new Font(path, atlas));
    if (!font->Init(error)) return nullptr;
    return font;
}

bool Font::Init(std::string& error) {
    std::ifstream file(_path, std::ios::binary);
    if (!file) {
        error = "Font file '" + _path + "' is missing or cannot be read.";
        return false;
    }
    std::vector<unsigned char>& data = _file->data;
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A TrueType header takes 12 bytes, so shorter data, an empty file included, is not passed to
    // the parser and ends in the error below.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&_file->info, data.data(), offset)) {
        error = "Font file '" + _path + "' is not a TrueType font.";
        return false;
    }
    stbtt_fontinfo& info = _file->info;
    _scale = stbtt_ScaleForPixelHeight(&info, BAKE_SIZE);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * _scale;
    // Font files give the descent as a negative number below the baseline; it is kept here as a
    // positive distance.
    _descent = -static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(lineGap) * _scale;

    const size_t slash = _path.find_last_of('/');
    _namePrefix = "font/" + (slash == std::string::npos ? _path : _path.substr(slash + 1)) + "/";
    // One slot for each code point below LATIN_END and one for each extra: 384 + 16 = 400.
    _glyphs.assign(static_cast<size_t>(LATIN_END) + EXTRA_COUNT, Glyph{});
    _states.assign(_glyphs.size(), SlotState::Unbaked);
    // Glyph 0 is the font's own picture for characters it lacks. It has to be ready before the
    // first Find, which may return it.
    _missing = BakeGlyph(0, 0);
    BakeAscii();
    // Checks two things with one letter: that the font has it, and that the atlas gave it a
    // region, since 0 stands for no picture.
    if (!Has('A') || Find('A').region == 0) {
        error = "Font file '" + _path + "' has no Latin letters, or the sprite atlas is full.";
        return false;
    }
    return true;
}

// Gives a code point's place in the tables, or -1 when it has none. 'A' (0x41) gives 65, and
// 0x20AC, twelve places into the extras, gives 384 + 12 = 396. The binary search relies on
// EXTRA_CODEPOINTS being sorted.
int Font::SlotOf(char32_t codepoint) {
    if (codepoint < LATIN_END) return static_cast<int>(codepoint);
    const auto* end = std::end(EXTRA_CODEPOINTS);
    const auto* it = std::lower_bound(std::begin(EXTRA_CODEPOINTS), end, codepoint);
    return it != end && *it == codepoint
               ? static_cast<int>(LATIN_END) + static_cast<int>(it - std::begin(EXTRA_CODEPOINTS))
               : -1;
}

// Returns a reference into _glyphs or to _missing itself, and Has depends on that. Although const,
// it fills in the slot on first use, so a lookup can add to the atlas.
const Font::Glyph& Font::Find(char32_t codepoint) const {
    const int slot = SlotOf(codepoint);
    if (slot < 0) return _missing;
    const auto index = static_cast<size_t>(slot);
    if (_states[index] == SlotState::Unbaked) {
        const int glyphIndex = stbtt_FindGlyphIndex(&_file->info, static_cast<int>(codepoint));
        // Control characters count as absent even when the font maps them to a glyph.
        if (glyphIndex == 0 || codepoint < 0x20) {
            _states[index] = SlotState::Absent;
        } else {
            _glyphs[index] = BakeGlyph(codepoint, glyphIndex);
            _states[index] = SlotState::Baked;
            ++_bakedCount;
        }
    }
    return _states[index] == SlotState::Baked ? _glyphs[index] : _missing;
}

// Compares addresses, not contents. A space therefore counts as present: it has no picture, but it
// has a slot of its own.
bool Font::Has(char32_t codepoint) const { return &Find(codepoint) != &_missing; }

// Find is called only for its side effect: characters not met before are baked now instead of when
// the text is first used.
void Font::Prepare(std::string_view text) const {
    Utf8Decoder decoder(text);
    while (!decoder.Done()) Find(decoder.Next());
}

void Font::PrepareAll() const {
    for (char32_t c = 0x20; c < LATIN_END; ++c) Find(c);
    for (const char32_t c : EXTRA_CODEPOINTS) Find(c);
}

// Does for printable ASCII what Find does for one character, but splits the work: metrics and
// regions are settled here, so glyphs can be laid out, and the slow rasterizing is left to the
// job.
void Font::BakeAscii() {
    constexpr char32_t FIRST = 0x20;
    // Exclusive, so the range ends at 0x7E and covers 95 characters.
    constexpr char32_t END = 0x7F;
    struct Owed {
        char32_t codepoint;
        int index;
        uint16_t region;
    };
    auto owed = std::make_shared<std::vector<Owed>>();
    // Into the atlas in code point order, as if each had been found in turn.
    for (char32_t c = FIRST; c < END; ++c) {
        const auto slot = static_cast<size_t>(c);
        const int index = stbtt_FindGlyphIndex(&_file->info, static_cast<int>(c));
        if (index == 0) {
            _states[slot] = SlotState::Absent;
            continue;
        }
        int width = 0, height = 0;
        Glyph glyph = Measure(c, index, width, height);
        if (width > 0)
            glyph.region = _atlas.Reserve(RegionName(c), width, height, GLYPH_PIXELS_PER_UNIT, GLYPH_PIVOT).id;
        // A glyph without an outline or without a region owes no picture, yet is still marked as
        // baked below, because its advance is valid.
        if (glyph.region != 0) owed->push_back({c, index, glyph.region});
        _glyphs[slot] = glyph;
        _states[slot] = SlotState::Baked;
        ++_bakedCount;
    }
    // Captures copies and shared pointers but not this, so the job does not depend on the Font
    // still existing when it runs.
    _atlas.OwePictures([file = _file, scale = _scale, owed](SpriteAtlas& atlas) {
        std::vector<Raster> rasters(owed->size());
        // Each worker takes every step-th glyph from its own start. With three helpers the step is
        // 4: the calling thread does 0, 4, 8 and so on, the first helper 1, 5, 9. No two write the
        // same element and rasters is already full size, so no lock is needed.
        auto rasterize = [&](size_t begin, size_t step) {
            for (size_t i = begin; i < owed->size(); i += step)
                rasters[i] = Rasterize(*file, scale, (*owed)[i].codepoint, (*owed)[i].index);
        };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        // The distance fields are most of a font's loading time.
        constexpr size_t HELPERS = 3;
        std::thread helpers[HELPERS];
        for (size_t h = 0; h < HELPERS; ++h) helpers[h] = std::thread(rasterize, h + 1, HELPERS + 1);
        rasterize(0, HELPERS + 1);
        // All helpers must be done before painting starts; they also hold references to locals of
        // this job.
        for (std::thread& helper : helpers) helper.join();
#else
        rasterize(0, 1);
#endif
        // The atlas is touched by the calling thread alone, after the parallel part.
        for (size_t i = 0; i < owed->size(); ++i) atlas.Paint((*owed)[i].region, rasters[i].field);
    });
}

// Works out advance and box without drawing anything. The box must match the one Rasterize gets
// from stbtt_GetGlyphSDF, as the region reserved from this size is later painted with that field.
// An outline 38 pixels wide gives a width of 38 + 2 * SDF_PADDING.
Font::Glyph Font::Measure(char32_t codepoint, int index, int& width, int& height) const {
    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_file->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * _scale;
    width = height = 0;
    // The box stb_truetype gives a distance field of this glyph.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&_file->info, index, _scale, _scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    // Width and height are still 0 here, which tells BakeAscii to reserve nothing.
    if (_scale == 0.0f || x0 == x1 || y0 == y1) return glyph; // no outline (space)
    x0 -= SDF_PADDING;
    y0 -= SDF_PADDING;
    x1 += SDF_PADDING;
    y1 += SDF_PADDING;
    width = x1 - x0;
    height = y1 - y0;
    glyph.x0 = static_cast<float>(x0);
    glyph.y0 = static_cast<float>(y0);
    glyph.x1 = static_cast<float>(x1);
    glyph.y1 = static_cast<float>(y1);
    return glyph;
}

// Static, with the file and scale passed in, so helper threads can run it without touching a Font.
Font::Raster Font::Rasterize(const File& file, float scale, char32_t codepoint, int index) {
    Raster raster;
    Glyph& glyph = raster.glyph;
    glyph.codepoint = codepoint;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&file.info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;

    int width = 0, height = 0, xoff = 0, yoff = 0;
    constexpr unsigned char ON_EDGE = 128;
    // Chosen so that the value falls from 128 on the outline to 0 at SDF_PADDING pixels outside
    // it, just where the padded box ends. With a padding of 8 that would be 16 per pixel.
    constexpr float DISTANCE_SCALE = static_cast<float>(ON_EDGE) / static_cast<float>(SDF_PADDING);
    unsigned char* field = stbtt_GetGlyphSDF(&file.info, scale, index, SDF_PADDING, ON_EDGE, DISTANCE_SCALE,
                                             &width, &height, &xoff, &yoff);
    if (!field) return raster; // no outline (space)
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* texel = picture.At(x, y);
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = field[y * width + x];
        }
    // The field was allocated by stb_truetype and has been copied into the picture, so it is
    // released here with the matching call.
    stbtt_FreeSDF(field, nullptr);
    raster.field = std::move(picture);
    glyph.x0 = static_cast<float>(xoff);
    glyph.y0 = static_cast<float>(yoff);
    glyph.x1 = static_cast<float>(xoff + width);
    glyph.y1 = static_cast<float>(yoff + height);
    return raster;
}

Font::Glyph Font::Place(Raster raster) const {
    Glyph glyph = raster.glyph;
    // An empty field means there was no outline; the glyph keeps its advance and the atlas is left
    // alone.
    if (raster.field.width == 0) return glyph;
    const Sprite sprite = _atlas.Add(RegionName(glyph.codepoint), raster.field, GLYPH_PIXELS_PER_UNIT, GLYPH_PIVOT);
    glyph.region = sprite.id;
    return glyph;
}

// The font's file name is part of the region name, which keeps fonts from different files apart in
// a shared atlas. 'A' from "fonts/Sans.ttf" becomes "font/Sans.ttf/U+0041".
std::string Font::RegionName(char32_t codepoint) const {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
    return _namePrefix + name;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // Index 0 is the missing glyph, which gets no kerning with its neighbours.
    if (left.index == 0 || right.index == 0) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_file->info, left.index, right.index)) * _scale;
}

} // namespace Engine
