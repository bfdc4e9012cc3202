#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace Engine {

enum class LayoutKind : uint8_t {
    Row,    // left to right, each child its own size
    Column, // top to bottom, each child its own size
    Grid,   // cells of one size, left to right then top to bottom
};

// Where the block of children sits inside the padded rectangle (and, in a row
// or a column, where each child sits across it).
enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const Padding&) const = default;
};

// Places the active children that have a rectangle layout, in child order.
// A row or column takes each child's size from its size delta; a grid gives
// every child the cell size. Children keep their pivots; their anchors are
// pinned to the group's top-left corner.
class LayoutGroup : public UiBehaviour {
public:
    LayoutGroup() : UiBehaviour(UiKind::LayoutGroup) {}

    LayoutKind Mode() const { return _kind; }
    void SetMode(LayoutKind kind) { _kind = kind; }
    // x between columns, y between rows (a row uses x, a column y).
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { _padding = padding; }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    // Grid columns; 0 fits as many as the width holds.
    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns < 0 ? 0 : columns; }
    ChildAlignment Alignment() const { return _alignment; }
    void SetAlignment(ChildAlignment alignment) { _alignment = alignment; }

    // Moves the children into place inside `rect` (this object's rectangle).
    void Arrange(const UiRect& rect);

private:
    LayoutKind _kind = LayoutKind::Column;
    Vector2 _spacing;
    Padding _padding;
    Vector2 _cellSize{100.0f, 100.0f};
    int _columns = 0;
    ChildAlignment _alignment = ChildAlignment::UpperLeft;
};

} // namespace Engine
