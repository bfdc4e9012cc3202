/*
 * Turns a UTF-8 string into glyph quads and hands them to the painter. Setters that affect
 * placement mark the label dirty, and Refresh runs Layout when that flag, the rectangle or the
 * resolved font has changed. Layout decodes the text, breaks it into code point ranges, then
 * measures and places those ranges line by line. The queries refresh against the label's own
 * rectangle, Emit against the one it is given, so differing rectangles cause a new layout.
 */
#include "platform/ui/TextLabel.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/Utf8Decoder.h"

#include <algorithm>

namespace Engine {

TextLabel::TextLabel() : UiBehaviour(UiKind::Label) {
    _text.reserve(64);
    _codepoints.reserve(64);
    _lines.reserve(4);
    _glyphs.reserve(64);
}

void TextLabel::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text.data(), text.size());
    _dirty = true;
}

void TextLabel::SetFontSize(float size) {
    size = std::max(size, 0.0f);
    if (size == _fontSize) return;
    _fontSize = size;
    _dirty = true;
}

void TextLabel::SetBold(bool bold) {
    if (bold == _bold) return;
    _bold = bold;
    _dirty = true;
}

void TextLabel::SetFont(const Font* font) {
    if (font == _font) return;
    _font = font;
    _dirty = true;
}

void TextLabel::SetHorizontal(HorizontalAlignment alignment) {
    if (alignment == _horizontal) return;
    _horizontal = alignment;
    _dirty = true;
}

void TextLabel::SetVertical(VerticalAlignment alignment) {
    if (alignment == _vertical) return;
    _vertical = alignment;
    _dirty = true;
}

void TextLabel::SetWrap(bool wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    _dirty = true;
}

void TextLabel::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    _dirty = true;
}

// An explicit font wins, and the bold flag then has no effect on the face.
const Font* TextLabel::ResolveFont() const { return _font ? _font : FontLibrary::Get(_bold); }

UiRect TextLabel::OwnRect() {
    RectLayout* layout = GetComponent<RectLayout>();
    // Without a layout component the last rectangle laid out is reused, so a query keeps what Emit
    // or Refresh was last given; before that it is an empty rectangle.
    return layout ? layout->Rect() : _laidOutRect;
}

const std::vector<TextLabel::PlacedGlyph>& TextLabel::Glyphs() {
    Refresh(OwnRect());
    return _glyphs;
}

int TextLabel::LineCount() {
    Refresh(OwnRect());
    return _lineCount;
}

float TextLabel::TextWidth() {
    Refresh(OwnRect());
    return _textWidth;
}

void TextLabel::Refresh(const UiRect& rect) {
    // The font is resolved anew here because it can change without a setter, as when a default
    // face that was null becomes available.
    if (!_dirty && rect == _laidOutRect && ResolveFont() == _laidOutFont) return;
    Layout(rect);
}

void TextLabel::Layout(const UiRect& rect) {
    _dirty = false;
    _laidOutRect = rect;
    _laidOutFont = ResolveFont();
    ++_layoutCount;
    _codepoints.clear();
    _lines.clear();
    _glyphs.clear();
    _lineCount = 0;
    _textWidth = 0.0f;
    const Font* font = _laidOutFont;
    if (!font) return;

    Utf8Decoder decoder(_text);
    while (!decoder.Done()) _codepoints.push_back(decoder.Next());
    const float scale = _fontSize / Font::BAKE_SIZE;
    const size_t count = _codepoints.size();

    // Break into lines: at line feeds, and when wrapping at the last space
    // before the glyph that would cross the right edge (inside the word when
    // it has no space). Spaces at a wrap are dropped.
    size_t i = 0;
    // A line is pushed on every pass, so empty text counts as one line and "a" followed by a line
    // feed as two, the second empty.
    for (;;) {
        const size_t begin = i;
        float pen = 0.0f;
        const Font::Glyph* previous = nullptr;
        size_t lastSpace = SIZE_MAX;
        bool feed = false;
        for (; i < count; ++i) {
            const char32_t c = _codepoints[i];
            if (c == '\n') {
                feed = true;
                break;
            }
            const Font::Glyph& glyph = font->Find(c);
            const float kern = previous ? font->Kerning(*previous, glyph) * scale : 0.0f;
            // The test uses the glyph's right ink edge, not its advance. Requiring i > begin
            // leaves at least one glyph on a line, so a rectangle narrower than a glyph cannot
            // stall the loop.
            if (_wrap && c != ' ' && i > begin && pen + kern + glyph.x1 * scale > rect.width) {
                // Going back to the space moves the whole word down: if the d of "ab cd"
                // overflows, i returns from 4 to 2, the line is 0 to 2 and the next begins at 3. A
                // space that opens the line is no break point, as it would leave an empty line.
                if (lastSpace != SIZE_MAX && lastSpace > begin) i = lastSpace;
                break;
            }
            if (c == ' ') lastSpace = i;
            pen += kern + glyph.advance * scale;
            previous = &glyph;
        }
        _lines.push_back({begin, i});
        if (i >= count) break;
        if (feed) {
            // Step over the feed itself; spaces after it stay as indentation, unlike those at a
            // wrap.
            ++i;
        } else {
            while (i < count && _codepoints[i] == ' ') ++i;
            // Spaces that end the text at a wrap start no further line.
            if (i >= count) break;
        }
    }
    _lineCount = static_cast<int>(_lines.size());

    const float ascent = font->Ascent() * scale;
    const float lineAdvance = font->LineHeight() * scale * _lineSpacing;
    // Line spacing applies between baselines, so the last line adds just its ascent and descent.
    const float blockHeight =
        (font->Ascent() + font->Descent()) * scale + lineAdvance * static_cast<float>(_lineCount - 1);
    float blockTop = rect.Top();
    // With y up, centring lowers the top by half the free height: 100 high with a block of 40
    // lowers it by 30. A block taller than the rectangle overflows equally above and below.
    if (_vertical == VerticalAlignment::Middle) blockTop -= 0.5f * (rect.height - blockHeight);
    if (_vertical == VerticalAlignment::Bottom) blockTop = rect.y + blockHeight;

    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    for (int lineIndex = 0; lineIndex < _lineCount; ++lineIndex) {
        const Line& line = _lines[static_cast<size_t>(lineIndex)];
        // Width up to the end of the last glyph that is not a space.
        float pen = 0.0f, width = 0.0f;
        const Font::Glyph* previous = nullptr;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Font::Glyph& glyph = font->Find(_codepoints[k]);
            pen += (previous ? font->Kerning(*previous, glyph) * scale : 0.0f) + glyph.advance * scale;
            // Trailing spaces move the pen but not the width, so they don't shift centred or
            // right-aligned text.
            if (_codepoints[k] != ' ') width = pen;
            previous = &glyph;
        }
        _textWidth = std::max(_textWidth, width);
        float x = rect.x;
        if (_horizontal == HorizontalAlignment::Center) x += 0.5f * (rect.width - width);
        if (_horizontal == HorizontalAlignment::Right) x += rect.width - width;
        const float baseline = blockTop - ascent - lineAdvance * static_cast<float>(lineIndex);

        pen = x;
        previous = nullptr;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Font::Glyph& glyph = font->Find(_codepoints[k]);
            if (previous) pen += font->Kerning(*previous, glyph) * scale;
            // Glyphs without ink get no quad, yet still advance the pen and take part in kerning
            // below.
            if (glyph.region != 0) {
                const AtlasRegion& region = atlas.Region(glyph.region);
                PlacedGlyph placed;
                placed.codepoint = _codepoints[k];
                placed.line = lineIndex;
                placed.penX = pen;
                // Glyph metrics run y down and the canvas y up, so y1 gives the bottom edge: y0 of
                // -20 and y1 of 4 at scale 1 span from 4 below the baseline to 20 above.
                placed.quad = {pen + glyph.x0 * scale, baseline - glyph.y1 * scale,
                               (glyph.x1 - glyph.x0) * scale, (glyph.y1 - glyph.y0) * scale};
                placed.u0 = region.u0;
                placed.v0 = region.v0;
                placed.u1 = region.u1;
                placed.v1 = region.v1;
                _glyphs.push_back(placed);
            }
            pen += glyph.advance * scale;
            previous = &glyph;
        }
    }
}

void TextLabel::Emit(UiPainter& painter, const UiRect& rect) {
    Refresh(rect);
    // Checked after Refresh, so a fully faded label still keeps its layout current.
    if (_color.a * painter.Alpha() <= 0.0f) return;
    const CornerColors corners =
        _gradientEnabled
            ? CornerColors{Multiply(_color, _gradient.topLeft), Multiply(_color, _gradient.topRight),
                           Multiply(_color, _gradient.bottomLeft), Multiply(_color, _gradient.bottomRight)}
            : CornerColors{_color, _color, _color, _color};
    // The same four corners go to each quad, so a gradient repeats per glyph instead of spanning
    // the line.
    for (const PlacedGlyph& glyph : _glyphs)
        painter.Quad(glyph.quad, glyph.u0, glyph.v0, glyph.u1, glyph.v1, corners.topLeft, corners.topRight,
                     corners.bottomLeft, corners.bottomRight, UiShade::Text);
}

} // namespace Engine
