/*
 * Keeps the built screen fitted to its window. At the start and late in each frame it compares the
 * window and the canvas with those it last laid out for, and only when they differ plans a new
 * geometry and writes it to the rects and fonts. It creates no objects: it resizes and moves the
 * ones handed over in Parts, whose rows must be in display order.
 */
#include "content/canvases/SettingsLayout.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace Quillfen::Content {

namespace {

// The safe area counts as well as the size: a phone turned half round keeps its size while the
// notch changes sides.
bool SameShape(const Engine::Screen& a, const Engine::Screen& b) {
    return a.width == b.width && a.height == b.height && a.drawableWidth == b.drawableWidth &&
           a.drawableHeight == b.drawableHeight && a.safeArea.top == b.safeArea.top &&
           a.safeArea.right == b.safeArea.right && a.safeArea.bottom == b.safeArea.bottom &&
           a.safeArea.left == b.safeArea.left;
}

void SetCaptionFont(Engine::RectLayout& button, float size) {
    if (auto* caption = button.Object().GetComponentInChildren<Engine::TextLabel>())
        caption->SetFontSize(size);
}

} // namespace

void SettingsLayout::Start() { FollowTheWindow(); }

void SettingsLayout::LateUpdate() { FollowTheWindow(); }

void SettingsLayout::FollowTheWindow() {
    const Engine::Screen& screen = World().GetScreen();
    const Engine::UiRect canvas = _parts.canvas->Rect();
    // The canvas is compared apart from the window because the plan reads its rect, so a canvas
    // that changes later than the window is laid out again. The flag forces the first pass.
    if (_laidOut && SameShape(screen, _laidOutFor) && canvas == _laidOutCanvas) return;
    _laidOut = true;
    _laidOutFor = screen;
    _laidOutCanvas = canvas;
    Apply(Plan(screen));
}

SettingsGeometry SettingsLayout::Plan(const Engine::Screen& screen) const {
    if (!SettingsGeometry::IsPhone(screen)) return SettingsGeometry::Desktop();
    const Engine::UiRect safe = _parts.canvas->SafeRect();
    // Turns screen coordinates into canvas units: a canvas 980 wide on a window 390 wide gives
    // about 2.51, so 48 pixels become about 121 units. The lower bound of 1 avoids dividing by
    // zero.
    const float unitsPerPixel = _parts.canvas->Rect().width / static_cast<float>(std::max(screen.width, 1));
    return SettingsGeometry::Phone({safe.width, safe.height}, unitsPerPixel,
                                   static_cast<int>(_parts.rows.size()));
}

void SettingsLayout::Apply(const SettingsGeometry& geometry) {
    // Stored first, because ApplyToRow reads the geometry from the member.
    _geometry = geometry;
    _parts.panel->SetSizeDelta(geometry.panel);
    _parts.heading->SetAnchoredPosition({0.0f, -geometry.headingDrop});
    // The inset is taken off both ends, even with a button at one only, so the heading stays
    // centred in the panel.
    _parts.heading->SetSizeDelta({-2.0f * geometry.headingInset, SettingsGeometry::HEADING_HEIGHT});
    _parts.footer->SetAnchors(geometry.backAnchor, geometry.backAnchor);
    _parts.footer->SetAnchoredPosition(geometry.backPosition);
    _parts.back->SetSizeDelta(geometry.back);
    SetCaptionFont(*_parts.back, geometry.back.y * SettingsGeometry::CAPTION_SCALE);
    for (size_t i = 0; i < _parts.rows.size(); ++i) ApplyToRow(_parts.rows[i], static_cast<int>(i));
}

void SettingsLayout::ApplyToRow(const Row& row, int index) {
    const SettingsGeometry& g = _geometry;
    const int count = static_cast<int>(_parts.rows.size());
    const float columns = static_cast<float>(g.columns);
    const float column = static_cast<float>(g.ColumnOf(index, count));
    // Each row stretches over its column's share of the panel: with two columns, the second runs
    // from 0.5 to 1.
    row.row->SetAnchors({column / columns, 1.0f}, {(column + 1.0f) / columns, 1.0f});
    row.row->SetSizeDelta({-2.0f * g.rowInset, g.rowHeight});
    row.row->SetAnchoredPosition({0.0f, -g.RowDrop(index, count)});
    row.label->SetFontSize(g.labelFont);
    // The toggle pointer tells the kind of row. The step buttons and the bar are null in such a
    // row, so it must return before they are used.
    if (row.toggle) {
        row.toggle->SetSizeDelta({0.0f, g.stepButton.y});
        row.value->SetFontSize(g.ToggleFont());
        return;
    }
    const Engine::Vector2 step = g.stepButton;
    row.less->SetSizeDelta(step);
    // The offset depends on the width, so it is set again with every new size to keep the buttons
    // flush with the control's ends.
    row.less->SetAnchoredPosition({step.x * 0.5f, 0.0f});
    row.more->SetSizeDelta(step);
    row.more->SetAnchoredPosition({-step.x * 0.5f, 0.0f});
    SetCaptionFont(*row.less, step.y * SettingsGeometry::CAPTION_SCALE);
    SetCaptionFont(*row.more, step.y * SettingsGeometry::CAPTION_SCALE);
    // The bar gives up exactly what the buttons and gaps take: 220 units for buttons 96 wide.
    row.bar->SetSizeDelta({-2.0f * (step.x + SettingsGeometry::BAR_GAP), g.barHeight});
    row.value->SetFontSize(g.valueFont);
}

} // namespace Quillfen::Content
