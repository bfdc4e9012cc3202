/*
 * Works out the settings panel's measures as plain numbers, without touching a scene object. The
 * desktop look is a fixed set; a phone's is the first plan that fits, tried with every arrangement
 * at the larger touch size before any at the smaller. Rows fill one column before the next, and
 * the plan's height and the row lookups must divide them in the same way, or rows would land
 * outside the panel.
 */
#include "content/canvases/SettingsGeometry.h"

#include "content/canvases/ScreenLook.h"

#include <algorithm>
#include <array>

namespace Quillfen::Content {

namespace {

// Tablets and desktop windows have a shorter side well above this.
constexpr float PHONE_SHORT_SIDE = 500.0f;
// Tried in order: comfortable, then the least a fingertip needs.
constexpr std::array<float, 2> TOUCH_PIXELS{48.0f, 44.0f};
constexpr float PANEL_MARGIN = 16.0f;
constexpr float GAP = 16.0f;
constexpr float ROW_SPARE = 12.0f;
constexpr float ROW_GAP = 8.0f;
constexpr float ROW_INSET = 28.0f;
constexpr float BACK_WIDTH = 380.0f;
constexpr float ONE_COLUMN_WIDTH = ScreenLook::SAFE_WIDTH;
constexpr float TWO_COLUMNS_WIDTH = 1880.0f;
// A row's control holds two step buttons and a bar at least this wide.
constexpr float LEAST_BAR = 120.0f;

struct Arrangement {
    int columns;
    bool backBesideHeading;
};
constexpr std::array<Arrangement, 3> ARRANGEMENTS{{{1, false}, {2, false}, {2, true}}};

// What a row leaves for its control after the insets, the label's share and the padding. One
// column of 940 gives a row of 884, half of it 442, and a control of 422.
float ControlWidth(float panelWidth, int columns) {
    const float row = panelWidth / static_cast<float>(columns) - 2.0f * ROW_INSET;
    return row * (1.0f - SettingsGeometry::CONTROL_START) - SettingsGeometry::ROW_PADDING;
}

SettingsGeometry Plan(Engine::Vector2 safeArea, float touch, Arrangement arrangement, int rowCount,
                      bool& fits) {
    SettingsGeometry g;
    const float widest = arrangement.columns == 1 ? ONE_COLUMN_WIDTH : TWO_COLUMNS_WIDTH;
    const float width = std::min(widest, safeArea.x - 2.0f * PANEL_MARGIN);
    const float header = std::max(SettingsGeometry::HEADING_HEIGHT, touch);
    // Rounded up, so that a remainder gets a place: 7 rows in 2 columns make 4 and 3.
    const int perColumn = (rowCount + arrangement.columns - 1) / arrangement.columns;
    g.rowHeight = touch + ROW_SPARE;
    g.rowStep = g.rowHeight + ROW_GAP;
    g.rowInset = ROW_INSET;
    g.columns = arrangement.columns;
    g.stepButton = {touch, touch};
    g.barHeight = touch * 0.75f;
    g.back = {std::max(BACK_WIDTH, 3.0f * touch), touch};
    g.headingDrop = GAP + header * 0.5f;
    // The drop is to the row's centre, hence the half height. With a touch size of 96 units the
    // header is 96 and a row 108 high, so this is 16 + 96 + 16 + 54 = 182.
    g.firstRowDrop = GAP + header + GAP + g.rowHeight * 0.5f;
    // The last row has no gap below it. Four rows at a step of 116 take 464 - 8 = 456 units, and
    // the height below comes to 600.
    const float rows = static_cast<float>(perColumn) * g.rowStep - ROW_GAP;
    float height = GAP + header + GAP + rows + GAP;
    // Beside the heading the button adds no height but takes width: with a button 380 wide the
    // inset is 28 + 380 + 16 = 424. Below the rows it adds its own height and a gap, turning 600
    // into 712.
    if (arrangement.backBesideHeading) {
        g.backAnchor = {0.0f, 1.0f};
        g.backPosition = {ROW_INSET + g.back.x * 0.5f, -g.headingDrop};
        g.headingInset = ROW_INSET + g.back.x + GAP;
    } else {
        g.backAnchor = {0.5f, 0.0f};
        g.backPosition = {0.0f, GAP + g.back.y * 0.5f};
        height += g.back.y + GAP;
    }
    g.panel = {width, height};
    g.labelFont = 40.0f;
    g.valueFont = 36.0f;
    const float control = ControlWidth(width, arrangement.columns);
    // Height and control width must both fit. At a touch size of 96 the control needs 2 * (96 +
    // 14) + 120 = 340 units.
    fits = height <= safeArea.y - 2.0f * PANEL_MARGIN &&
           control >= 2.0f * (touch + SettingsGeometry::BAR_GAP) + LEAST_BAR;
    return g;
}

} // namespace

SettingsGeometry SettingsGeometry::Desktop() {
    SettingsGeometry g;
    // Tall enough for every row, short enough for a 21:9 window (about 930 units high).
    g.panel = {ONE_COLUMN_WIDTH, 860.0f};
    g.headingDrop = 62.0f;
    g.firstRowDrop = 142.0f;
    g.rowStep = 68.0f;
    g.rowHeight = 62.0f;
    g.rowInset = ROW_INSET;
    g.columns = 1;
    g.stepButton = {78.0f, 52.0f};
    g.barHeight = 40.0f;
    g.back = {BACK_WIDTH, 96.0f};
    g.backAnchor = {0.5f, 0.0f};
    g.backPosition = {0.0f, 78.0f};
    g.labelFont = 32.0f;
    g.valueFont = 30.0f;
    return g;
}

SettingsGeometry SettingsGeometry::Phone(Engine::Vector2 safeArea, float unitsPerPixel, int rowCount) {
    SettingsGeometry best;
    for (float pixels : TOUCH_PIXELS)
        for (Arrangement arrangement : ARRANGEMENTS) {
            bool fits = false;
            best = Plan(safeArea, pixels * unitsPerPixel, arrangement, rowCount, fits);
            if (fits) return best;
        }
    // When nothing fits, the last plan tried is used: the smaller touch size, two columns and the
    // button beside the heading.
    return best;
}

bool SettingsGeometry::IsPhone(const Engine::Screen& screen) {
    return static_cast<float>(std::min(screen.width, screen.height)) <= PHONE_SHORT_SIDE;
}

// Needs at least one row, as the division is by the rows per column. Of 7 rows in 2 columns, 0 to
// 3 are in column 0 and 4 to 6 in column 1.
int SettingsGeometry::ColumnOf(int index, int rowCount) const {
    const int perColumn = (rowCount + columns - 1) / columns;
    return index / perColumn;
}

float SettingsGeometry::RowDrop(int index, int rowCount) const {
    const int perColumn = (rowCount + columns - 1) / columns;
    // The remainder starts each column at the top again: with 4 rows to a column, row 4 is level
    // with row 0.
    return firstRowDrop + rowStep * static_cast<float>(index % perColumn);
}

// On the desktop 52 * 0.42 = 21.84 is under the value font of 30 and is used; a phone button 96
// high would give 40.32 and is held at 36.
float SettingsGeometry::ToggleFont() const { return std::min(stepButton.y * CAPTION_SCALE, valueFont); }

} // namespace Quillfen::Content
