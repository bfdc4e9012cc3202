#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace {

using Engine::Button;
using Engine::ButtonState;
using Engine::InputEventType;
using Engine::Key;
using Engine::PadButton;
using Testing::KeyDown;
using Testing::PadDown;
using Testing::Pointer;
using Testing::Touch;

// Three buttons in a column at the canvas centre on a 1920x1080 screen (one
// canvas unit a pixel), and a fourth to the right of the middle one.
struct Menu : Testing::UiWorld {
    Button* top;
    Button* middle;
    Button* bottom;
    Button* side;
    int clicks[4] = {};

    Menu() {
        top = Make("top", {0, 150}, 0);
        middle = Make("middle", {0, 0}, 1);
        bottom = Make("bottom", {0, -150}, 2);
        side = Make("side", {500, 0}, 3);
        Frame();
    }

    Button* Make(const char* name, Engine::Vector2 offset, int index) {
        Engine::RectLayout* layout = Element(name, {0.5f, 0.5f}, {300, 100}, nullptr, offset);
        layout->Object().AddComponent<Engine::UiImage>();
        auto* button = layout->Object().AddComponent<Button>();
        button->OnClick.Subscribe([this, index] { ++clicks[index]; });
        return button;
    }

    // Screen points: the centre of each button (y down).
    static constexpr float CX = 960, CY = 540;
};

TEST(ButtonMouse, ClicksWhenPressedAndReleasedInsideOnly) {
    Menu menu;
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY)});
    EXPECT_EQ(menu.clicks[1], 0) << "pressing alone does not click";
    EXPECT_EQ(menu.middle->State(), ButtonState::Pressed);
    menu.Frame({Pointer(InputEventType::PointerUp, Menu::CX + 100, Menu::CY + 30)});
    EXPECT_EQ(menu.clicks[1], 1);

    // Pressed on the button, dragged off and released outside: no click.
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY),
                Pointer(InputEventType::PointerMove, Menu::CX + 400, Menu::CY)});
    EXPECT_NE(menu.middle->State(), ButtonState::Pressed) << "off the button it no longer looks pressed";
    menu.Frame({Pointer(InputEventType::PointerUp, Menu::CX + 400, Menu::CY)});
    // Pressed on one button, released on another: neither clicks.
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY - 150)});
    // The right button is not the left one.
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY, 3),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY, 3)});
    EXPECT_EQ(menu.clicks[0] + menu.clicks[1] + menu.clicks[2] + menu.clicks[3], 1);
}

TEST(ButtonMouse, HitsFollowHiDpiAndTheRightEdgeOfTheRectangle) {
    Menu menu;
    menu.SetScreen(960, 540, 2.0f); // window half the size, drawn at full size
    menu.Frame();
    // The middle button spans x 810..1110 canvas units = 405..555 window coordinates.
    menu.Frame(
        {Pointer(InputEventType::PointerDown, 554, 270), Pointer(InputEventType::PointerUp, 554, 270)});
    menu.Frame(
        {Pointer(InputEventType::PointerDown, 557, 270), Pointer(InputEventType::PointerUp, 557, 270)});
    EXPECT_EQ(menu.clicks[1], 1);
}

TEST(ButtonTouch, ClicksPerFingerWhenLiftedOnTheSameButton) {
    Menu menu;
    menu.Frame({Touch(InputEventType::TouchDown, 7, Menu::CX, Menu::CY)});
    EXPECT_EQ(menu.middle->State(), ButtonState::Pressed);
    // A second finger lands and lifts on another button meanwhile.
    menu.Frame({Touch(InputEventType::TouchDown, 9, Menu::CX, Menu::CY - 150),
                Touch(InputEventType::TouchUp, 9, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(menu.clicks[0], 1);
    EXPECT_EQ(menu.clicks[1], 0);
    menu.Frame({Touch(InputEventType::TouchUp, 7, Menu::CX + 10, Menu::CY)});
    EXPECT_EQ(menu.clicks[1], 1);
    // Slid off before lifting: no click.
    menu.Frame({Touch(InputEventType::TouchDown, 3, Menu::CX, Menu::CY),
                Touch(InputEventType::TouchUp, 3, Menu::CX, Menu::CY + 300)});
    EXPECT_EQ(menu.clicks[1], 1);
}

TEST(ButtonFocus, ArrowsMoveToTheNearestButtonAndEnterClicks) {
    Menu menu;
    EXPECT_EQ(menu.Ui().Navigation().Focused(), nullptr);
    menu.Frame({KeyDown(Key::Down)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.top) << "the first key focuses the first button";
    EXPECT_EQ(menu.top->State(), ButtonState::Highlighted);
    menu.Frame({KeyDown(Key::Down)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.middle);
    EXPECT_EQ(menu.top->State(), ButtonState::Normal);
    menu.Frame({KeyDown(Key::Right)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side);
    menu.Frame({KeyDown(Key::Right)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side) << "nothing further right: focus stays";
    menu.Frame({KeyDown(Key::Left), KeyDown(Key::Down), KeyDown(Key::Enter)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.bottom);
    EXPECT_EQ(menu.clicks[2], 1);
    menu.Frame({KeyDown(Key::Space), KeyDown(Key::Space, true)});
    EXPECT_EQ(menu.clicks[2], 2) << "a held key's repeat does not click again";
}

TEST(ButtonFocus, GamepadMovesWithDpadAndStickAndClicksWithA) {
    Menu menu;
    menu.Ui().Navigation().SetFocus(menu.top);
    menu.Frame({PadDown(PadButton::DpadDown)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.middle);
    // The stick moves once per push, not once per axis event.
    menu.Frame({Testing::PadAxis(Engine::PadAxis::LeftY, 0.6f),
                Testing::PadAxis(Engine::PadAxis::LeftY, 0.9f),
                Testing::PadAxis(Engine::PadAxis::LeftY, 0.7f)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.bottom);
    menu.Frame(
        {Testing::PadAxis(Engine::PadAxis::LeftY, 0.1f), Testing::PadAxis(Engine::PadAxis::LeftY, -0.8f)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.middle);
    menu.Frame({PadDown(PadButton::A)});
    EXPECT_EQ(menu.clicks[1], 1);
}

TEST(ButtonFocus, EscapeAndPadBRaiseBack) {
    Menu menu;
    int backs = 0;
    menu.Ui().Navigation().OnBack.Subscribe([&backs] { ++backs; });
    menu.Frame({KeyDown(Key::Escape), PadDown(PadButton::B), KeyDown(Key::Escape, true)});
    EXPECT_EQ(backs, 2);
}

TEST(ButtonFocus, PointerOverAButtonTakesTheFocus) {
    Menu menu;
    menu.Ui().Navigation().SetFocus(menu.top);
    menu.Frame({Pointer(InputEventType::PointerMove, Menu::CX + 500, Menu::CY)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side);
    EXPECT_EQ(menu.side->State(), ButtonState::Highlighted);
    EXPECT_EQ(menu.top->State(), ButtonState::Normal);
    menu.Frame({KeyDown(Key::Left), KeyDown(Key::Enter)});
    EXPECT_EQ(menu.clicks[1], 1) << "keys go on from where the pointer left the focus";
}

// The pointer, a finger and the keys share one focus, so one button at most
// looks selected, and it is the one Enter would press.
TEST(ButtonFocus, OnlyTheFocusedButtonIsHighlighted) {
    Menu menu;
    const auto highlighted = [&menu] {
        int count = 0;
        for (const Button* b : {menu.top, menu.middle, menu.bottom, menu.side})
            count += b->State() == ButtonState::Highlighted ? 1 : 0;
        return count;
    };
    menu.Frame({Pointer(InputEventType::PointerMove, Menu::CX + 500, Menu::CY)});
    menu.Frame({KeyDown(Key::Left)});
    EXPECT_EQ(menu.middle->State(), ButtonState::Highlighted);
    EXPECT_EQ(menu.side->State(), ButtonState::Normal)
        << "the pointer still rests on it, but the keys moved on";
    EXPECT_EQ(highlighted(), 1);
    menu.Frame({KeyDown(Key::Enter)});
    EXPECT_EQ(menu.clicks[1], 1);

    menu.Frame({Touch(InputEventType::TouchDown, 4, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.top) << "a finger on a button focuses it";
    EXPECT_EQ(menu.middle->State(), ButtonState::Normal);
    menu.Frame({Touch(InputEventType::TouchUp, 4, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(highlighted(), 1);
    // Off every button, the pointer leaves the focus where it was.
    menu.Frame({Pointer(InputEventType::PointerMove, 10, 10)});
    EXPECT_EQ(menu.top->State(), ButtonState::Highlighted);
}

TEST(ButtonFocus, SidewaysStepsAFocusedButtonThatStepsItsValue) {
    Menu menu;
    int value = 0;
    menu.middle->OnStep.Subscribe([&value](int direction) { value += direction; });
    menu.Ui().Navigation().SetFocus(menu.middle);
    menu.Frame({KeyDown(Key::Right), KeyDown(Key::Right, true), PadDown(PadButton::DpadLeft)});
    EXPECT_EQ(value, 1) << "held keys repeat their step";
    menu.Frame({Testing::PadAxis(Engine::PadAxis::LeftX, 0.8f)});
    EXPECT_EQ(value, 2);
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.middle) << "sideways never left it for the side button";
    menu.Frame({Testing::PadAxis(Engine::PadAxis::LeftX, 0.0f), KeyDown(Key::Down)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.bottom) << "up and down still move between buttons";
    menu.Frame({KeyDown(Key::Right)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side) << "a button that steps nothing lets the focus go";
    EXPECT_EQ(value, 2);
}

TEST(ButtonFocus, APartOfAButtonHandsTheFocusToItsOwner) {
    Menu menu;
    // A small button inside the side one, as a step button sits in its row.
    Engine::RectLayout* layout =
        menu.Element("part", {0.5f, 0.5f}, {60, 60}, &menu.side->GetTransform(), {100, 0});
    layout->Object().AddComponent<Engine::UiImage>();
    auto* part = layout->Object().AddComponent<Button>();
    part->SetFocusOwner(menu.side);
    int partClicks = 0;
    part->OnClick.Subscribe([&partClicks] { ++partClicks; });
    menu.Frame();

    const float x = Menu::CX + 600, y = Menu::CY;
    menu.Frame({Pointer(InputEventType::PointerMove, x, y)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side);
    EXPECT_EQ(part->State(), ButtonState::Normal) << "the row lights up, not its part";
    menu.Frame({Pointer(InputEventType::PointerDown, x, y)});
    EXPECT_EQ(part->State(), ButtonState::Pressed);
    menu.Frame({Pointer(InputEventType::PointerUp, x, y)});
    EXPECT_EQ(partClicks, 1);
    EXPECT_EQ(menu.clicks[3], 0) << "the click is the part's";

    menu.Ui().Navigation().SetFocus(menu.middle);
    menu.Frame({KeyDown(Key::Right)});
    menu.Frame({KeyDown(Key::Right)});
    EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.side) << "keys never stop on a part";
}

// Disabled by its own flag or by a group above it: it shows the disabled look,
// does not click by any device and is skipped by focus navigation.
TEST(ButtonDisabled, DoesNotClickAndIsSkipped) {
    for (const bool byGroup : {false, true}) {
        Menu menu;
        if (byGroup) {
            menu.middle->Object().AddComponent<Engine::UiGroup>()->SetInteractable(false);
        } else {
            menu.middle->SetInteractable(false);
        }
        menu.Frame();
        EXPECT_EQ(menu.middle->State(), ButtonState::Disabled);
        const Engine::UiImage* image = menu.middle->Object().GetComponent<Engine::UiImage>();
        EXPECT_EQ(image->Tint(), menu.middle->DisabledColor());
        menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY),
                    Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY),
                    Touch(InputEventType::TouchDown, 1, Menu::CX, Menu::CY),
                    Touch(InputEventType::TouchUp, 1, Menu::CX, Menu::CY)});
        menu.Ui().Navigation().SetFocus(menu.top);
        menu.Frame({KeyDown(Key::Down)});
        EXPECT_EQ(menu.Ui().Navigation().Focused(), menu.bottom) << "navigation skips the disabled button";
        menu.Ui().Navigation().SetFocus(menu.middle);
        menu.Frame({KeyDown(Key::Enter)});
        EXPECT_EQ(menu.clicks[1], 0) << (byGroup ? "group" : "flag");
    }
}

// A panel faded out, taking no input and letting the pointer through: its buttons,
// those there before and one added while it is hidden, take no press, no step and
// no pointer; shown again, they answer where the panel is now.
TEST(ButtonDisabled, UnderAFadedOutPanelNoneAnswersUntilItShows) {
    Menu menu;
    Engine::RectLayout* panel = menu.Element("panel", {0.5f, 0.5f}, {600, 400}, nullptr, {0, 300});
    auto* fade = panel->Object().AddComponent<Engine::UiGroup>();
    Engine::RectLayout* inner = menu.Element("inner", {0.5f, 0.5f}, {300, 100}, &panel->GetTransform());
    inner->Object().AddComponent<Engine::UiImage>();
    auto* button = inner->Object().AddComponent<Button>();
    int clicks = 0;
    int steps = 0;
    button->OnClick.Subscribe([&clicks] { ++clicks; });
    button->OnStep.Subscribe([&steps](int) { ++steps; });
    menu.Frame();
    ASSERT_TRUE(button->IsInteractable());

    fade->SetAlpha(0.0f);
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
    menu.Frame();
    Engine::SceneObject* late = menu.Create("late", &inner->GetTransform());
    auto* lateButton = late->AddComponent<Button>();
    menu.Frame();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(lateButton->IsInteractable()) << "added while hidden";
    menu.Ui().Navigation().SetFocus(button);
    menu.Frame({KeyDown(Key::Right), KeyDown(Key::Enter)});
    const float panelY = Menu::CY - 300;
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, panelY),
                Pointer(InputEventType::PointerUp, Menu::CX, panelY)});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(menu.Ui().IsPointerOverUi({Menu::CX, panelY}));

    panel->SetAnchoredPosition({0, -300}); // moved while hidden
    fade->SetAlpha(1.0f);
    fade->SetInteractable(true);
    fade->SetBlocksPointer(true);
    menu.Frame();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(lateButton->IsInteractable());
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY + 300),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY + 300)});
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonHits, TheTopmostElementWinsAndCaptionsBelongToTheirButton) {
    Menu menu;
    // A caption on the middle button that takes hits: clicking it clicks the button.
    Engine::RectLayout* caption =
        menu.Element("caption", {0.5f, 0.5f}, {100, 40}, &menu.middle->GetTransform());
    caption->Object().AddComponent<Engine::TextLabel>()->SetRaycastTarget(true);
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY)});
    EXPECT_EQ(menu.clicks[1], 1);

    // A panel on a canvas drawn above covers the top button and swallows its clicks.
    Engine::SceneObject* overRoot = menu.Create("over");
    auto* over = overRoot->AddComponent<Engine::Canvas>();
    over->SetSortOrder(5);
    Engine::SceneObject* panel = menu.Create("panel", &overRoot->GetTransform());
    auto* panelLayout = panel->AddComponent<Engine::RectLayout>();
    panelLayout->SetSizeDelta({400, 120});
    panelLayout->SetAnchoredPosition({0, 150});
    auto* panelImage = panel->AddComponent<Engine::UiImage>();
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY - 150),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(menu.clicks[0], 0);
    EXPECT_TRUE(menu.Ui().IsPointerOverUi({Menu::CX, Menu::CY - 150}));

    // A group that lets the pointer through, and an image that is no hit target, let it reach the button.
    panel->AddComponent<Engine::UiGroup>()->SetBlocksPointer(false);
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY - 150),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(menu.clicks[0], 1);
    panel->GetComponent<Engine::UiGroup>()->SetBlocksPointer(true);
    panelImage->SetRaycastTarget(false);
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY - 150),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY - 150)});
    EXPECT_EQ(menu.clicks[0], 2);
}

// A click that tears the menu down mid-frame: later events of the frame must
// not reach the destroyed buttons.
TEST(ButtonHits, AClickThatDestroysTheMenuEndsItsInputSafely) {
    Menu menu;
    menu.middle->OnClick.Subscribe([&menu] { menu.world.Destroy(&menu.canvas->Object()); });
    menu.Frame({Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY),
                Pointer(InputEventType::PointerDown, Menu::CX, Menu::CY - 150),
                Pointer(InputEventType::PointerUp, Menu::CX, Menu::CY - 150), KeyDown(Key::Enter)});
    EXPECT_EQ(menu.clicks[1], 1);
    EXPECT_EQ(menu.clicks[0], 0);
    menu.Frame({KeyDown(Key::Down), KeyDown(Key::Enter)});
    EXPECT_EQ(menu.Draw().uiOverlay.vertices.size(), 0u);
}

} // namespace
