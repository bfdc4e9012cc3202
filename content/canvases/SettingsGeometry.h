#pragma once

#include "platform/host/Screen.h"
#include "platform/math/Vector2.h"

namespace Quillfen::Content {

// Where the settings screen's parts go, in canvas units. The desktop look is
// fixed; a phone's is planned for the safe area it has, with every button at
// least a fingertip across (about 48 CSS pixels, never under 44): one column
// when the rows fit one above the other, else two, with the back button
// beside the heading when it no longer fits below the rows.
struct SettingsGeometry {
    Engine::Vector2 panel;
    float headingDrop = 0.0f;
    // Kept clear at either end of the heading, for a back button beside it.
    float headingInset = 0.0f;
    float firstRowDrop = 0.0f;
    float rowStep = 0.0f;
    float rowHeight = 0.0f;
    float rowInset = 0.0f;
    int columns = 1;
    Engine::Vector2 stepButton;
    float barHeight = 0.0f;
    Engine::Vector2 back;
    // The back button's anchor in the panel and its centre from there.
    Engine::Vector2 backAnchor;
    Engine::Vector2 backPosition;
    float labelFont = 0.0f;
    float valueFont = 0.0f;

    static SettingsGeometry Desktop();
    // `safeArea` is the safe area's size in canvas units; `unitsPerPixel` the
    // canvas units a screen coordinate (a CSS pixel in a browser) spans.
    static SettingsGeometry Phone(Engine::Vector2 safeArea, float unitsPerPixel, int rowCount);
    // A window whose shorter side is a phone's, measured in screen coordinates.
    static bool IsPhone(const Engine::Screen& screen);

    static constexpr float BAR_GAP = 14.0f;
    static constexpr float HEADING_HEIGHT = 90.0f;
    // Where a row's control starts, as a fraction of its width.
    static constexpr float CONTROL_START = 0.5f;
    // Between the row's highlight frame and what the row shows.
    static constexpr float ROW_PADDING = 20.0f;
    // As a button's caption is to its height.
    static constexpr float CAPTION_SCALE = 0.42f;

    int ColumnOf(int index, int rowCount) const;
    // How far below the panel's top row `index` has its centre.
    float RowDrop(int index, int rowCount) const;
    // The caption of a toggle, smaller than a step button's sign.
    float ToggleFont() const;
};

} // namespace Quillfen::Content
