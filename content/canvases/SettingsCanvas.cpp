/*
 * Builds the settings screen as a tree of objects and hands it to the two components that run it.
 * Each row is recorded twice while it is built: its buttons, fill and value text for
 * SettingsUIManager, its rects and labels for SettingsLayout. Both lists follow the order of the
 * settings, so an index means the same row in each. The records are moved into their components
 * only when complete, with the construction scope open from the first object to the last.
 */
#include "content/canvases/SettingsCanvas.h"

#include "content/canvases/ScreenLook.h"
#include "content/canvases/SettingsGeometry.h"
#include "content/canvases/SettingsLayout.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "procedural/sprites/GameSprites.h"
#include "screens/GameSettings.h"
#include "screens/PanelFade.h"
#include "screens/SettingsUIManager.h"

namespace Quillfen::Content {

namespace {

using Engine::HorizontalAlignment;
using Setting = GameSettings::Setting;
// Built in the desktop look; SettingsLayout then fits it to the window.
const SettingsGeometry LOOK = SettingsGeometry::Desktop();

constexpr float CONTROL_START = SettingsGeometry::CONTROL_START;
constexpr float ROW_PADDING = SettingsGeometry::ROW_PADDING;

const Engine::Color SETTINGS_BACKDROP{0.0f, 0.01f, 0.03f, 0.84f};
// Dim enough that the value stays readable in white over the filled part.
const Engine::Color BAR_TRACK{0.10f, 0.18f, 0.32f, 0.6f};
const Engine::Color BAR_FILL{0.10f, 0.42f, 0.70f, 0.85f};
// A row is invisible at rest and framed in light while it has the focus.
const Engine::Color ROW_REST{1.0f, 1.0f, 1.0f, 0.0f};
// Channels above one are brighter than plain white, and a press at 1.8 outshines the focus at 1.3.
const Engine::Color ROW_FOCUSED{1.3f, 1.3f, 1.3f, 1.0f};
const Engine::Color ROW_PRESSED{1.8f, 1.8f, 1.8f, 1.0f};
// The step buttons' captions: a real minus sign, as wide as the plus.
constexpr const char* MINUS = "\u2212";

// A flat colour with no sprite set. Pass false for `takesPointer` on mere decoration, so that it
// does not catch presses meant for the row around it.
Engine::UiImage* Plain(Engine::SceneObject& object, const Engine::Color& color, bool takesPointer) {
    auto* image = object.AddComponent<Engine::UiImage>();
    image->SetColor(color);
    image->SetRaycastTarget(takesPointer);
    return image;
}

// The whole row is one button: the focus stops on it, and Left and Right step
// its value. Its own buttons are parts of it.
Engine::Button* MakeRowButton(Engine::SceneObject& row) {
    auto* frame = row.AddComponent<Engine::UiImage>();
    frame->SetSprite(ScreenLook::Sprite(GameSprites::Name(SpriteId::Button)));
    frame->SetType(Engine::ImageType::Sliced);
    frame->SetColor(ScreenLook::BUTTON);
    // The tint is set here as well as in the button's colours, so the frame is invisible from the
    // start without waiting for the button to apply its own.
    frame->SetTint(ROW_REST);
    auto* button = row.AddComponent<Engine::Button>();
    button->SetNormalColor(ROW_REST);
    button->SetHighlightedColor(ROW_FOCUSED);
    button->SetPressedColor(ROW_PRESSED);
    button->SetDisabledColor(ROW_REST);
    return button;
}

// The two step buttons are pinned to the control's ends and the bar stretches between them. Each
// part goes into `row` for the manager or `laidOut` for the layout, and some into both.
void BuildPercentControl(Engine::Runtime& world, Engine::Transform& control, SettingsUIManager::Row& row,
                         SettingsLayout::Row& laidOut) {
    const Engine::Vector2 step = LOOK.stepButton;
    row.less = ScreenLook::MakeButton(world, control, "Less", MINUS, step);
    laidOut.less = row.less->Object().GetComponent<Engine::RectLayout>();
    laidOut.less->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The button is centred on its anchor, so half its width brings its outer edge flush with the
    // control: 39 units in for a button 78 wide. The other button mirrors this with a minus sign.
    laidOut.less->SetAnchoredPosition({step.x * 0.5f, 0.0f});
    row.more = ScreenLook::MakeButton(world, control, "More", "+", step);
    laidOut.more = row.more->Object().GetComponent<Engine::RectLayout>();
    laidOut.more->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    laidOut.more->SetAnchoredPosition({-step.x * 0.5f, 0.0f});

    // With stretched anchors the size is a difference from the control's width. At 78 units a
    // button and a gap of 14, the bar is 2 * 92 = 184 units narrower, which leaves 92 free at each
    // end.
    Engine::RectLayout* bar =
        ScreenLook::Element(world, control, "Bar", {0.0f, 0.5f}, {1.0f, 0.5f},
                            {-2.0f * (step.x + SettingsGeometry::BAR_GAP), LOOK.barHeight});
    laidOut.bar = bar;
    Plain(bar->Object(), BAR_TRACK, false);
    row.fill = ScreenLook::Element(world, bar->GetTransform(), "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Plain(row.fill->Object(), BAR_FILL, false);
    // The value is a sibling of the fill, not its child, so it stays centred on the whole bar
    // however the fill's rect changes.
    Engine::RectLayout* value = ScreenLook::Fill(world, bar->GetTransform(), "Value");
    row.value = ScreenLook::Label(value->Object(), "", LOOK.valueFont, true, HorizontalAlignment::Center);
    laidOut.value = row.value;
}

void BuildToggleControl(Engine::Runtime& world, Engine::Transform& control, SettingsUIManager::Row& row,
                        SettingsLayout::Row& laidOut) {
    // The zero width becomes "as wide as the control" once the anchors are stretched from 0 to 1
    // below.
    row.toggle = ScreenLook::MakeButton(world, control, "Toggle", "", {0.0f, LOOK.stepButton.y});
    laidOut.toggle = row.toggle->Object().GetComponent<Engine::RectLayout>();
    laidOut.toggle->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The button's own caption serves as the value text, so a toggle row has no separate label for
    // it.
    row.value = row.toggle->Object().GetComponentInChildren<Engine::TextLabel>();
    laidOut.value = row.value;
}

// Returns the manager's record and fills the layout's through `laidOut`. The index is cast
// straight to a setting, so the settings must be numbered from 0 without gaps.
SettingsUIManager::Row BuildRow(Engine::Runtime& world, Engine::Transform& panel, int index,
                                SettingsLayout::Row& laidOut) {
    const auto setting = static_cast<Setting>(index);
    const GameSettings::Description& description = GameSettings::Describe(setting);
    // Hung from the panel's top edge and stretched across it. In the desktop look a row is 940 - 2
    // * 28 = 884 units wide, with the first centre 142 below the top and the second at 210.
    Engine::RectLayout* layout = ScreenLook::Element(world, panel, description.key, {0.0f, 1.0f},
                                                     {1.0f, 1.0f}, {-2.0f * LOOK.rowInset, LOOK.rowHeight},
                                                     {0.0f, -LOOK.RowDrop(index, GameSettings::COUNT)});
    laidOut.row = layout;
    Engine::Transform& t = layout->GetTransform();
    SettingsUIManager::Row row;
    row.setting = setting;
    row.row = MakeRowButton(layout->Object());
    // Half the padding as an offset puts all of it on the outer side. In a row 884 wide the left
    // half is 442; the label is 422 wide, moved 10 to the right, and so spans 20 to 442.
    Engine::RectLayout* label = ScreenLook::Element(world, t, "Label", {0.0f, 0.0f}, {CONTROL_START, 1.0f},
                                                    {-ROW_PADDING, 0.0f}, {ROW_PADDING * 0.5f, 0.0f});
    laidOut.label = ScreenLook::Label(label->Object(), description.label, LOOK.labelFont, false,
                                      HorizontalAlignment::Left);

    // The mirror of the label: it spans 442 to 864 in the same row, with the padding at the right
    // end.
    Engine::RectLayout* control =
        ScreenLook::Element(world, t, "Control", {CONTROL_START, 0.0f}, {1.0f, 1.0f}, {-ROW_PADDING, 0.0f},
                            {-ROW_PADDING * 0.5f, 0.0f});
    // A setting with a list of choices shares the toggle's single button, since it too shows its
    // value as a caption.
    if (description.isToggle || description.choiceCount > 0)
        BuildToggleControl(world, control->GetTransform(), row, laidOut);
    else
        BuildPercentControl(world, control->GetTransform(), row, laidOut);
    // A row has either the two step buttons or the toggle; the pointers of the other kind are
    // skipped.
    for (Engine::Button* part : {row.less, row.more, row.toggle})
        if (part) part->SetFocusOwner(row.row);
    return row;
}

} // namespace

SettingsUIManager* SettingsCanvas::Build(Engine::Runtime& world, int sortOrder) {
    // Must be opened before the first object is made: the components start only once the tree is
    // built, and so find all their parts in place.
    Engine::Runtime::ConstructionScope scope(world);
    Engine::Canvas* canvas = ScreenLook::MakeCanvas(world, "SettingsCanvas", sortOrder);
    Engine::SceneObject& block = ScreenLook::Fill(world, canvas->GetTransform(), "SettingsScreen")->Object();
    ScreenLook::MakeBlockGroup(block, false);
    Plain(block, SETTINGS_BACKDROP, true); // nothing below is pressed through it

    Engine::RectLayout* panel =
        ScreenLook::Element(world, block.GetTransform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, LOOK.panel);
    ScreenLook::Panel(panel->Object());
    Engine::Transform& p = panel->GetTransform();
    Engine::RectLayout* heading =
        ScreenLook::Element(world, p, "Heading", {0.0f, 1.0f}, {1.0f, 1.0f},
                            {0.0f, SettingsGeometry::HEADING_HEIGHT}, {0.0f, -LOOK.headingDrop});
    ScreenLook::Glow(
        *ScreenLook::Label(heading->Object(), "SETTINGS", 60.0f, true, HorizontalAlignment::Center));

    SettingsUIManager::Parts parts;
    SettingsLayout::Parts layout;
    layout.canvas = canvas;
    layout.panel = panel;
    layout.heading = heading;
    // Sized before the loop because BuildRow writes into an existing element by reference.
    // `parts.rows` grows instead from the returned records.
    layout.rows.resize(GameSettings::COUNT);
    for (int i = 0; i < GameSettings::COUNT; ++i) parts.rows.push_back(BuildRow(world, p, i, layout.rows[i]));
    // The footer is a point without size that holds the back button. SettingsLayout moves the
    // button by moving this point, and sets only the size on the button itself.
    layout.footer =
        ScreenLook::Element(world, p, "Footer", LOOK.backAnchor, LOOK.backAnchor, {}, LOOK.backPosition);
    parts.back = ScreenLook::MakeButton(world, layout.footer->GetTransform(), "Back", "BACK", LOOK.back);
    layout.back = parts.back->Object().GetComponent<Engine::RectLayout>();
    // The move gives `layout` away, so every field has to be filled before it, the back button's
    // rect last.
    panel->Object().AddComponent<SettingsLayout>(std::move(layout));
    parts.screen = block.AddComponent<PanelFade>();

    // The fade must exist before this, since `parts` carries it into the manager and is moved from
    // here.
    auto* manager = block.AddComponent<SettingsUIManager>(std::move(parts));
    scope.Add(&canvas->Object());
    return manager;
}

} // namespace Quillfen::Content
