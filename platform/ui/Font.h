#pragma once

// A TrueType font whose glyphs live in the sprite atlas as signed distance
// fields: one bake serves every text size, and edges stay sharp because the
// renderer thresholds the distance at 0.5 instead of scaling a bitmap. Glyph
// metrics are kept at the bake size; a label scales them by fontSize / BAKE_SIZE.
//
// Baking a distance field costs about a third of a millisecond a glyph, so
// loading bakes printable ASCII only; the accented letters of Latin-1 and
// Latin Extended-A (and a little punctuation, and the minus sign) are baked the first time a
// label asks for them, into a fixed table, so a glyph once baked never costs
// anything again. Screens that show such text call Prepare while loading. The
// ASCII glyphs' metrics and places in the atlas are known at load; their fields
// are owed to the atlas and drawn the first time its pixels are read.

#include "platform/render/SpriteAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace Engine {

class Font {
public:
    // Pixel height (ascent to descent) the distance fields are baked at.
    static constexpr float BAKE_SIZE = 32.0f;
    // Texels of distance kept around each glyph's outline.
    static constexpr int SDF_PADDING = 5;

    struct Glyph {
        char32_t codepoint = 0;
        int index = 0;        // glyph index in the font file
        float advance = 0.0f; // pen advance at BAKE_SIZE, pixels
        float x0 = 0.0f;      // quad relative to the pen on the baseline, y down, at BAKE_SIZE
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        uint16_t region = 0; // atlas region; 0 for glyphs with no ink (space)
    };

    // Reads the file at `path` and bakes printable ASCII into `atlas`. Null
    // when the file is missing or is no font, with `error` saying so and
    // naming the file.
    static std::unique_ptr<Font> Load(const std::string& path, SpriteAtlas& atlas, std::string& error);
    // Bakes every glyph of the UTF-8 `text` that is not baked yet.
    void Prepare(std::string_view text) const;
    // Bakes every code point the font can hold (ASCII, Latin-1, Latin Extended-A, extras).
    void PrepareAll() const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph for `codepoint` (baked now if it was not), or the font's missing-glyph box.
    const Glyph& Find(char32_t codepoint) const;
    bool Has(char32_t codepoint) const;
    // Glyphs baked so far.
    size_t BakedCount() const { return _bakedCount; }
    const Glyph& Missing() const { return _missing; }
    // Extra advance between two glyphs at BAKE_SIZE (negative for pairs such as "AV").
    float Kerning(const Glyph& left, const Glyph& right) const;

    float Ascent() const { return _ascent; }   // above the baseline, pixels at BAKE_SIZE
    float Descent() const { return _descent; } // below the baseline, positive
    float LineHeight() const { return _ascent + _descent + _lineGap; }
    const std::string& Path() const { return _path; }

private:
    enum class SlotState : uint8_t {
        Unbaked,
        Baked,
        Absent, // the font has no glyph for it
    };

    Font(const std::string& path, SpriteAtlas& atlas);
    bool Init(std::string& error);
    // The table slot of a code point the font can hold, or -1.
    static int SlotOf(char32_t codepoint);
    // The font file and what reads it, shared with the atlas while it owes glyphs.
    struct File;
    // A glyph's metrics and distance field, made without touching the atlas
    // (so several may be made at once), then put into the atlas.
    struct Raster {
        Glyph glyph;
        Image field; // empty for a glyph with no outline
    };
    static Raster Rasterize(const File& file, float scale, char32_t codepoint, int index);
    // A glyph's metrics and the size of its field, without making the field.
    Glyph Measure(char32_t codepoint, int index, int& width, int& height) const;
    Glyph Place(Raster raster) const;
    Glyph BakeGlyph(char32_t codepoint, int index) const {
        return Place(Rasterize(*_file, _scale, codepoint, index));
    }
    std::string RegionName(char32_t codepoint) const;
    // Places printable ASCII and owes the atlas its fields.
    void BakeAscii();

    std::string _path;
    std::string _namePrefix;
    SpriteAtlas& _atlas;
    std::shared_ptr<File> _file;
    // One slot per code point below U+0180, then the extras; sized once, so
    // references to glyphs stay valid while more are baked.
    mutable std::vector<Glyph> _glyphs;
    mutable std::vector<SlotState> _states;
    mutable size_t _bakedCount = 0;
    Glyph _missing;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

} // namespace Engine
