/*
 * Builds the pause interface over the game scene: a corner button and a larger panel on one
 * canvas, both hidden at first, and a settings screen on a canvas above. The manager receives the
 * fades of both blocks, and with them decides what is seen. Clicks reach it through the handlers
 * subscribed at the end of Build. It acts on the game only through a GamePauseLink, which exists
 * only when a game manager was given.
 */
#include "content/canvases/PauseCanvas.h"

#include "content/canvases/GamePauseLink.h"
#include "content/canvases/ScreenLook.h"
#include "content/canvases/SettingsCanvas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/PanelFade.h"
#include "screens/PauseUIManager.h"

namespace Quillfen::Content {

namespace {

using Engine::HorizontalAlignment;

// Above the game canvas (10); the settings screen above the panel.
constexpr int PAUSE_CANVAS_ORDER = 20;
constexpr int PAUSE_SETTINGS_ORDER = 30;
constexpr Engine::Vector2 PAUSE_BUTTON{110.0f, 110.0f};
// The same gap to the top and to the right edge of the screen.
constexpr float PAUSE_BUTTON_INSET = 40.0f;
constexpr Engine::Vector2 PANEL{640.0f, 760.0f};
constexpr Engine::Vector2 PANEL_BUTTON{520.0f, 100.0f};
constexpr float PANEL_BUTTON_SPACING = 26.0f;

// Dark enough that the arena behind reads as stopped and no grunt glows through.
const Engine::Color BACKDROP{0.0f, 0.01f, 0.03f, 0.84f};

// The fade sits on the outer block and the button inside it, so the manager can show or hide the
// corner without touching the button itself.
struct CornerBlock {
    PanelFade* fade = nullptr;
    Engine::Button* button = nullptr;
};

// In the top right corner, clear of the score in the middle of the top edge.
CornerBlock BuildPauseButton(Engine::Runtime& world, Engine::Transform& canvas) {
    // Offset of the button's centre from the top right corner: -40 - 55 = -95 both ways, so the
    // button covers 40 to 150 units from each edge.
    const Engine::Vector2 position{-PAUSE_BUTTON_INSET - PAUSE_BUTTON.x * 0.5f,
                                   -PAUSE_BUTTON_INSET - PAUSE_BUTTON.y * 0.5f};
    Engine::RectLayout* layout =
        ScreenLook::Element(world, canvas, "PauseCorner", {1.0f, 1.0f}, {1.0f, 1.0f}, PAUSE_BUTTON, position);
    // Hidden until the manager shows it through the PanelFade added below.
    ScreenLook::MakeBlockGroup(layout->Object(), false);
    CornerBlock corner;
    corner.button = ScreenLook::MakeButton(world, layout->GetTransform(), "PauseButton", "II", PAUSE_BUTTON);
    corner.fade = layout->Object().AddComponent<PanelFade>();
    return corner;
}

// The panel's pieces for Build: the fade and the first three buttons' neighbours go to the manager
// or get a click handler. The pointers are borrowed from the scene.
struct PanelBlock {
    PanelFade* fade = nullptr;
    Engine::Button* resume = nullptr;
    Engine::Button* settings = nullptr;
    Engine::Button* restart = nullptr;
    Engine::Button* mainMenu = nullptr;
};

PanelBlock BuildPanel(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& block = ScreenLook::Fill(world, canvas, "Pause")->Object();
    // Hides the backdrop and the panel together, as both are in this group; while hidden, the
    // full-screen backdrop must not take the pointer from the game.
    ScreenLook::MakeBlockGroup(block, false);
    auto* backdrop = block.AddComponent<Engine::UiImage>();
    backdrop->SetColor(BACKDROP); // takes the pointer, so nothing below is pressed through it

    Engine::RectLayout* panel =
        ScreenLook::Element(world, block.GetTransform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, PANEL);
    ScreenLook::Panel(panel->Object());
    // Centred 80 units below the panel's top edge and 110 high, so it takes up 25 to 135 units
    // from the top.
    Engine::RectLayout* heading = ScreenLook::Element(world, panel->GetTransform(), "Heading", {0.0f, 1.0f},
                                                      {1.0f, 1.0f}, {0.0f, 110.0f}, {0.0f, -80.0f});
    ScreenLook::Glow(
        *ScreenLook::Label(heading->Object(), "PAUSED", 72.0f, true, HorizontalAlignment::Center));

    // Four buttons and three gaps: 4 * 100 + 3 * 26 = 478 units. The column starts 60 units above
    // the panel's bottom and ends at 538, which leaves 87 units below the heading in a 760-unit
    // panel. A fifth button means changing both counts and checking that room.
    const float height = 4.0f * PANEL_BUTTON.y + 3.0f * PANEL_BUTTON_SPACING;
    Engine::RectLayout* column =
        ScreenLook::Element(world, panel->GetTransform(), "Buttons", {0.5f, 0.0f}, {0.5f, 0.0f},
                            {PANEL_BUTTON.x, height}, {0.0f, 60.0f + height * 0.5f});
    auto* layout = column->Object().AddComponent<Engine::LayoutGroup>();
    layout->SetMode(Engine::LayoutKind::Column);
    layout->SetSpacing({0.0f, PANEL_BUTTON_SPACING});
    layout->SetAlignment(Engine::ChildAlignment::MiddleCenter);
    Engine::Transform& buttons = column->GetTransform();
    PanelBlock result;
    result.resume = ScreenLook::MakeButton(world, buttons, "Resume", "RESUME", PANEL_BUTTON);
    result.settings = ScreenLook::MakeButton(world, buttons, "Settings", "SETTINGS", PANEL_BUTTON);
    result.restart = ScreenLook::MakeButton(world, buttons, "Restart", "RESTART", PANEL_BUTTON);
    result.mainMenu = ScreenLook::MakeButton(world, buttons, "MainMenu", "MAIN MENU", PANEL_BUTTON);
    result.fade = block.AddComponent<PanelFade>();
    return result;
}

} // namespace

PauseUIManager* PauseCanvas::Build(Engine::Runtime& world, GameManager* game, PanelFade* playView) {
    Engine::Runtime::ConstructionScope scope(world);
    Engine::Canvas* canvas = ScreenLook::MakeCanvas(world, "PauseCanvas", PAUSE_CANVAS_ORDER);
    Engine::Transform& root = canvas->GetTransform();
    const CornerBlock corner = BuildPauseButton(world, root);
    const PanelBlock panel = BuildPanel(world, root);
    // Made before the manager, which takes it as one of its parts.
    SettingsUIManager* settings = SettingsCanvas::Build(world, PAUSE_SETTINGS_ORDER);

    // The link is an argument of this call, so it is already on the canvas object when the manager
    // is created. Without a game the manager gets null instead of a link.
    auto* manager = canvas->Object().AddComponent<PauseUIManager>(
        PauseUIManager::Parts{
            .panel = panel.fade,
            .pauseButton = corner.fade,
            .firstButton = panel.resume,
            .settingsButton = panel.settings,
            .settings = settings,
            .playView = playView,
        },
        game ? canvas->Object().AddComponent<GamePauseLink>(game) : nullptr);
    // Subscribed last because each handler captures the manager by pointer.
    corner.button->OnClick.Subscribe([manager] { manager->Pause(); });
    panel.resume->OnClick.Subscribe([manager] { manager->OnResumeClicked(); });
    panel.settings->OnClick.Subscribe([manager] { manager->OnSettingsClicked(); });
    panel.restart->OnClick.Subscribe([manager] { manager->OnRestartClicked(); });
    panel.mainMenu->OnClick.Subscribe([manager] { manager->OnMainMenuClicked(); });
    scope.Add(&canvas->Object());
    return manager;
}

} // namespace Quillfen::Content
