#pragma once

// A line or block of UTF-8 text in its rectangle. The glyph quads are laid
// out once and kept: only a change of text, font, size, alignment, wrapping,
// spacing or of the rectangle lays them out again, so a label that shows the
// same text costs one copy of its quads a frame. Colours are applied when the
// quads are drawn, so fading or recolouring a label never lays it out.

#include "platform/math/Color.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;
class UiPainter;

enum class HorizontalAlignment : uint8_t {
    Left,
    Center,
    Right,
};

enum class VerticalAlignment : uint8_t {
    Top,
    Middle,
    Bottom,
};

// Colours of the four corners of every glyph (multiplied with the label's colour).
struct CornerColors {
    Color topLeft;
    Color topRight;
    Color bottomLeft;
    Color bottomRight;
};

class TextLabel : public UiBehaviour {
public:
    // One drawn glyph: its quad in canvas units (y up) and where it lies in the atlas.
    struct PlacedGlyph {
        char32_t codepoint = 0;
        int line = 0;
        float penX = 0.0f; // canvas x of the pen where the glyph starts
        UiRect quad;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    };

    TextLabel();

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    // Height of a line's ascent plus descent, in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    // The face to use; null (the default) takes DejaVu Sans or its bold from the font library.
    const Font* GetFont() const { return _font; }
    void SetFont(const Font* font);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    void SetHorizontal(HorizontalAlignment alignment);
    VerticalAlignment Vertical() const { return _vertical; }
    void SetVertical(VerticalAlignment alignment);
    // Wraps lines at spaces (or inside a word longer than the width) to fit the rectangle's width.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    // Multiplies the font's line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool GradientEnabled() const { return _gradientEnabled; }
    void SetGradientEnabled(bool enabled) { _gradientEnabled = enabled; }
    const CornerColors& Gradient() const { return _gradient; }
    void SetGradient(const CornerColors& gradient) { _gradient = gradient; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The glyphs with ink (spaces and line breaks have none), laid out in the label's rectangle.
    const std::vector<PlacedGlyph>& Glyphs();
    int LineCount();
    // Width of the widest line, in canvas units.
    float TextWidth();
    // How many times the text has been laid out.
    uint32_t LayoutCount() const { return _layoutCount; }

    // Lays out if anything changed since the last time.
    void Refresh(const UiRect& rect);
    void Emit(UiPainter& painter, const UiRect& rect);

private:
    struct Line {
        size_t begin = 0; // code point range
        size_t end = 0;
    };

    const Font* ResolveFont() const;
    void Layout(const UiRect& rect);
    UiRect OwnRect();

    std::string _text;
    const Font* _font = nullptr;
    float _fontSize = 36.0f;
    float _lineSpacing = 1.0f;
    Color _color;
    CornerColors _gradient;
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;
    bool _bold = false;
    bool _wrap = false;
    bool _gradientEnabled = false;
    bool _raycastTarget = false;

    bool _dirty = true;
    UiRect _laidOutRect;
    const Font* _laidOutFont = nullptr;
    uint32_t _layoutCount = 0;
    int _lineCount = 0;
    float _textWidth = 0.0f;
    std::vector<char32_t> _codepoints;
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _glyphs;
};

} // namespace Engine
