/*
 * Checks where a layout group puts its children in row, column and grid mode. Panel owns a
 * 1000x600 group, Child adds elements to it, and At runs a frame before reading a rectangle back,
 * so a test can change a setting and go straight to the next expectation. Rectangles are measured
 * from the panel's bottom-left corner with y up, so "from the top" shows up as 600 minus
 * something.
 */
#include "UiTestSupport.h"
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ChildAlignment;
using Engine::LayoutKind;
using Engine::UiRect;

// A 1000x600 panel at the canvas's bottom-left corner (canvas units = pixels at 1920x1080).
struct Panel : Testing::UiWorld {
    Engine::RectLayout* panel;
    Engine::LayoutGroup* group;
    std::vector<Engine::RectLayout*> children;

    Panel() {
        panel = Element("panel", {0, 0}, {1000, 600});
        panel->SetPivot({0, 0});
        group = panel->Object().AddComponent<Engine::LayoutGroup>();
    }
    Engine::RectLayout* Child(float w, float h) {
        children.push_back(Element("child", {0.5f, 0.5f}, {w, h}, &panel->GetTransform()));
        return children.back();
    }
    // The index is the order of the Child calls and still counts inactive children.
    UiRect At(size_t i) {
        Frame();
        return children[i]->Rect();
    }
};

TEST(LayoutGroupPlacement, RowPlacesChildrenLeftToRightWithSpacingAndPadding) {
    Panel p;
    p.group->SetMode(LayoutKind::Row);
    p.group->SetSpacing({10, 0});
    p.group->SetPadding({20, 0, 30, 0});
    p.Child(100, 50);
    p.Child(200, 80);
    p.Child(50, 50)->SetPivot({1, 0}); // the pivot must not move it
    // The first padding value is the left inset and the third the top one. Each x adds the widths
    // and gaps before it: 20 + 100 + 10 = 130, then 130 + 200 + 10 = 340.
    EXPECT_EQ(p.At(0), (UiRect{20, 600 - 30 - 50, 100, 50}));
    EXPECT_EQ(p.At(1), (UiRect{130, 600 - 30 - 80, 200, 80}));
    EXPECT_EQ(p.At(2), (UiRect{340, 600 - 30 - 50, 50, 50}));

    // 100 + 10 + 200 + 10 + 50 = 370, so (980 - 370) / 2 = 305 is left on each side; 285 is half
    // of the 570 below the top padding.
    p.group->SetAlignment(ChildAlignment::MiddleCenter); // 370 wide block in 980, each child centred across
    EXPECT_EQ(p.At(0), (UiRect{20 + 305, 285 - 25, 100, 50}));

    p.children[1]->Object().SetActive(false); // inactive children take no room
    EXPECT_EQ(p.At(2), (UiRect{20 + (980 - 160) / 2.0f + 110, 285 - 25, 50, 50}));
}

TEST(LayoutGroupPlacement, ColumnStacksChildrenTopToBottom) {
    Panel p;
    p.group->SetMode(LayoutKind::Column);
    p.group->SetSpacing({0, 20});
    p.group->SetAlignment(ChildAlignment::UpperRight);
    p.Child(300, 100);
    p.Child(200, 60);
    EXPECT_EQ(p.At(0), (UiRect{700, 500, 300, 100}));
    EXPECT_EQ(p.At(1), (UiRect{800, 420, 200, 60}));
    p.group->SetAlignment(ChildAlignment::LowerLeft);
    // Aligned low, the last child touches the bottom and the first sits above it at 60 + 20 = 80.
    EXPECT_EQ(p.At(1), (UiRect{0, 0, 200, 60}));
    EXPECT_EQ(p.At(0), (UiRect{0, 80, 300, 100}));
}

TEST(LayoutGroupPlacement, GridFillsRowsOfCells) {
    Panel p;
    p.group->SetMode(LayoutKind::Grid);
    p.group->SetCellSize({300, 100});
    p.group->SetSpacing({20, 10});
    p.group->SetPadding({10, 10, 10, 10});
    // The children's own 1x1 size must give way to the cell size.
    for (int i = 0; i < 5; ++i) p.Child(1, 1);
    // 980 units hold three 300-unit cells with 20 between.
    EXPECT_EQ(p.At(0), (UiRect{10, 490, 300, 100}));
    EXPECT_EQ(p.At(2), (UiRect{650, 490, 300, 100}));
    EXPECT_EQ(p.At(3), (UiRect{10, 380, 300, 100}));
    // A set column count replaces the three that would fit, so child 2 now opens the second row.
    p.group->SetColumns(2);
    EXPECT_EQ(p.At(2), (UiRect{10, 380, 300, 100}));
    EXPECT_EQ(p.At(4), (UiRect{10, 270, 300, 100}));
    p.group->SetAlignment(ChildAlignment::UpperCenter); // 620 wide block centred in 980
    EXPECT_EQ(p.At(1), (UiRect{10 + 180 + 320, 490, 300, 100}));
}

} // namespace
