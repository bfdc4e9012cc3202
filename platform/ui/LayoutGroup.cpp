/*
 * Turns a group's rectangle into positions for its children by writing their layout properties;
 * the rectangles themselves are computed when a child's layout is next resolved. Arrange goes over
 * the children twice: first to count and measure them, then to place them as one block aligned
 * inside the padding. Offsets run right and down from the top-left corner, and PlaceAt alone turns
 * them into y-up positions.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Null means the child takes no room. Both passes use this test, so the children measured are the
// ones placed.
RectLayout* ChildLayout(const Transform* child) {
    const SceneObject& object = child->Object();
    return object.ActiveSelf() ? object.GetComponent<RectLayout>() : nullptr;
}

// Puts `layout` with its top-left corner `offset` right of and below the group's top-left corner.
void PlaceAt(RectLayout& layout, Vector2 offset, Vector2 size) {
    layout.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    layout.SetSizeDelta(size);
    const Vector2 pivot = layout.Pivot();
    // The anchored position is that of the pivot, not the corner: a 100 x 40 child with its pivot
    // at (0.5, 0.5) and offset (10, 20) gets (60, -40).
    layout.SetAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1.0f - pivot.y))});
}

} // namespace

void LayoutGroup::Arrange(const UiRect& rect) {
    const auto& children = Object().GetTransform().Children();
    // Relies on the enum's order, three per row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 and 7 /
    // 3 = 2 gives 1.
    const float alignX = static_cast<float>(static_cast<int>(_alignment) % 3) * 0.5f;
    const float alignY = static_cast<float>(static_cast<int>(_alignment) / 3) * 0.5f; // 0 top, 1 bottom
    const float innerWidth = rect.width - _padding.left - _padding.right;
    const float innerHeight = rect.height - _padding.top - _padding.bottom;

    if (_kind == LayoutKind::Grid) {
        int count = 0;
        for (const Transform* child : children)
            if (ChildLayout(child)) ++count;
        if (count == 0) return;
        int columns = _columns;
        // n columns need only n - 1 gaps, hence the extra spacing: width 320 with cells of 100 and
        // gaps of 10 gives 330 / 110 = 3. The lower bounds prevent a division by zero and a grid
        // without columns.
        if (columns == 0)
            columns = std::max(1, static_cast<int>(std::floor((innerWidth + _spacing.x) /
                                                              std::max(_cellSize.x + _spacing.x, 1e-3f))));
        // Without this cap, empty columns would widen the block and shift a centred or
        // right-aligned grid.
        columns = std::min(columns, count);
        const int rows = (count + columns - 1) / columns;
        const float blockWidth =
            static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
        const float blockHeight =
            static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
        const float startX = _padding.left + (innerWidth - blockWidth) * alignX;
        const float startY = _padding.top + (innerHeight - blockHeight) * alignY;
        int index = 0;
        for (const Transform* child : children) {
            RectLayout* layout = ChildLayout(child);
            if (!layout) continue;
            const int column = index % columns, row = index / columns;
            PlaceAt(*layout,
                    {startX + static_cast<float>(column) * (_cellSize.x + _spacing.x),
                     startY + static_cast<float>(row) * (_cellSize.y + _spacing.y)},
                    _cellSize);
            ++index;
        }
        return;
    }

    const bool row = _kind == LayoutKind::Row;
    float total = 0.0f;
    int count = 0;
    for (const Transform* child : children)
        if (const RectLayout* layout = ChildLayout(child)) {
            total += row ? layout->SizeDelta().x : layout->SizeDelta().y;
            ++count;
        }
    if (count == 0) return;
    total += static_cast<float>(count - 1) * (row ? _spacing.x : _spacing.y);
    float along =
        row ? _padding.left + (innerWidth - total) * alignX : _padding.top + (innerHeight - total) * alignY;
    for (const Transform* child : children) {
        RectLayout* layout = ChildLayout(child);
        if (!layout) continue;
        const Vector2 size = layout->SizeDelta();
        if (row) {
            PlaceAt(*layout, {along, _padding.top + (innerHeight - size.y) * alignY}, size);
            along += size.x + _spacing.x;
        } else {
            PlaceAt(*layout, {_padding.left + (innerWidth - size.x) * alignX, along}, size);
            along += size.y + _spacing.y;
        }
    }
}

} // namespace Engine
