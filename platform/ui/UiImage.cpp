/*
 * Draws a sprite from the atlas as one quad or, when sliced, as up to nine. Slicing keeps the
 * borders at their own size while the middle cells stretch: four cut positions per axis are
 * computed on the canvas and in the atlas, and each cell pairs neighbouring cuts.
 */
#include "platform/ui/UiImage.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace Engine {

void UiImage::Emit(UiPainter& painter, const UiRect& rect, const SpriteAtlas& atlas) const {
    const Color color{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    if (color.a * painter.Alpha() <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const AtlasRegion& region = atlas.Region(_sprite.id);
    // A sliced image whose region has no borders falls back to the single quad, where
    // `_fillCenter` plays no part.
    const bool sliced =
        _type == ImageType::Sliced &&
        region.borderLeft + region.borderRight + region.borderTop + region.borderBottom > 0.0f;
    if (!sliced) {
        painter.Quad(rect, region.u0, region.v0, region.u1, region.v1, color, UiShade::Textured);
        return;
    }
    // Border sizes in canvas units, shrunk together when they do not fit.
    float left = region.borderLeft / _pixelsPerUnit, right = region.borderRight / _pixelsPerUnit;
    float bottom = region.borderBottom / _pixelsPerUnit, top = region.borderTop / _pixelsPerUnit;
    // Both sides shrink by one factor to keep their proportion: borders of 30 and 10 in a width of
    // 20 become 15 and 5, leaving no middle column.
    if (left + right > rect.width) {
        const float fit = rect.width / (left + right);
        left *= fit;
        right *= fit;
    }
    if (bottom + top > rect.height) {
        const float fit = rect.height / (bottom + top);
        bottom *= fit;
        top *= fit;
    }
    const float texel = 1.0f / static_cast<float>(SpriteAtlas::SIZE);
    const float xs[4] = {rect.x, rect.x + left, rect.Right() - right, rect.Right()};
    const float ys[4] = {rect.Top(), rect.Top() - top, rect.y + bottom, rect.y}; // top to bottom
    // The atlas cuts use the full borders even when the canvas ones were shrunk, so a tight border
    // is squeezed, not cropped.
    const float us[4] = {region.u0, region.u0 + region.borderLeft * texel,
                         region.u1 - region.borderRight * texel, region.u1};
    const float vs[4] = {region.v0, region.v0 + region.borderTop * texel,
                         region.v1 - region.borderBottom * texel, region.v1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter) continue;
            // `ys` falls from top to bottom, so the cell's lower edge is the next entry.
            const UiRect cell{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            painter.Quad(cell, us[column], vs[row], us[column + 1], vs[row + 1], color, UiShade::Textured);
        }
}

} // namespace Engine
