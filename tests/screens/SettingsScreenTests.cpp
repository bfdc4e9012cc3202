/*
 * Drives the settings screen, and the main menu that opens it, with simulated keys, gamepad, mouse
 * and touch, then checks the stored values, the labels, the focus and whether the screen is open.
 * The helpers find parts by name, turn layout rectangles into pointer positions and send input one
 * frame at a time. A change runs from the event through the canvas into GameSettings, and the
 * labels are read back to see that they followed. The tests built on SettingsScreen begin with the
 * screen already open; the last one comes in through the main menu instead.
 */
#include "ScratchSettings.h"
#include "ScreenServices.h"
#include "content/canvases/MainMenuCanvas.h"
#include "content/canvases/SettingsCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiTestSupport.h"
#include "screens/GameSettings.h"
#include "screens/MainMenuUIManager.h"
#include "screens/SettingsUIManager.h"

#include <gtest/gtest.h>

#include <string>

using Quillfen::GameSettings;
using Quillfen::SettingsUIManager;
using Setting = GameSettings::Setting;
using EventClipType = General::Audio::Enums::EventClipType;

namespace {

// The canvases of a screen, found by the names the content gives their parts.
struct Screens {
    // Declared first, so it is made before the world and outlives it: whatever reads the settings
    // while the world is built or torn down still finds them.
    Testing::ScratchSettings settings;
    Testing::UiWorld ui;
    // Needs ui.world, so it has to stay declared after ui.
    Testing::ScreenServices services{
        ui.world, {EventClipType::ButtonPress, EventClipType::AmbientMusic, EventClipType::AmbientSounds}};

    // Runs before a test builds its canvas, so the fonts are loaded by the time a label wants one.
    // The camera is also the first root, which Find falls back on.
    Screens() {
        std::string error;
        EXPECT_TRUE(Engine::FontLibrary::LoadDefaults(error)) << error;
        ui.Create("Main Camera")->AddComponent<Engine::Camera>(10.0f);
    }

    // Searches root by root and gives the first match. With `below`, only the part of each root
    // under the first object of that name is searched, which tells apart parts that share a name,
    // such as the "Less" of each volume row.
    Engine::SceneObject& Find(const char* name, const char* below = nullptr) {
        for (Engine::SceneObject* root : ui.world.ActiveScene().roots) {
            Engine::SceneObject* from = below ? FindIn(*root, below) : root;
            if (Engine::SceneObject* found = from ? FindIn(*from, name) : nullptr) return *found;
        }
        // The failure is recorded but the test runs on, so a valid object has to be returned. The
        // front root exists because the constructor made the camera.
        ADD_FAILURE() << "no " << name;
        return *ui.world.ActiveScene().roots.front();
    }
    // Depth first, parent before children, and the object itself counts as a match. Null means
    // that nothing in this subtree has the name.
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    // A part of a setting's row, by the setting's key.
    Engine::SceneObject& Part(const char* key, const char* part) { return Find(part, key); }
    // What a row shows: a percentage's value on its bar, a toggle's on its button.
    std::string Value(const char* key) {
        // The "Value" part is tried before "Toggle", so a row needs at least one of the two, with
        // a label inside it.
        Engine::SceneObject& row = Find(key);
        Engine::SceneObject* shown = FindIn(row, "Value");
        if (!shown) shown = FindIn(row, "Toggle");
        return shown->GetComponentInChildren<Engine::TextLabel>()->Text();
    }
    Engine::Button* ButtonOf(const char* key, const char* part) {
        return Part(key, part).GetComponent<Engine::Button>();
    }
    // A setting's row, where the focus stops.
    Engine::Button* RowOf(const char* key) { return Find(key).GetComponent<Engine::Button>(); }
    void Hover(Engine::SceneObject& object) {
        // The layout's y and the pointer's y run in opposite directions over a height of 1080, so
        // the y is flipped: a centre at y 200 is sent as 880.
        const Engine::UiRect rect = object.GetComponent<Engine::RectLayout>()->Rect();
        ui.Frame({Testing::Pointer(Engine::InputEventType::PointerMove, rect.Center().x,
                                   1080.0f - rect.Center().y)});
    }
    void Click(Engine::SceneObject& object) {
        const Engine::UiRect rect = object.GetComponent<Engine::RectLayout>()->Rect();
        const Engine::Vector2 p{rect.Center().x, 1080.0f - rect.Center().y};
        // Down and up go into the same frame at the same point, so a test sees the effect of a
        // whole click as soon as this returns.
        ui.Frame({Testing::Pointer(Engine::InputEventType::PointerDown, p.x, p.y),
                  Testing::Pointer(Engine::InputEventType::PointerUp, p.x, p.y)});
    }
    void Tap(Engine::SceneObject& object) {
        const Engine::UiRect rect = object.GetComponent<Engine::RectLayout>()->Rect();
        const Engine::Vector2 p{rect.Center().x, 1080.0f - rect.Center().y};
        ui.Frame({Testing::Touch(Engine::InputEventType::TouchDown, 3, p.x, p.y),
                  Testing::Touch(Engine::InputEventType::TouchUp, 3, p.x, p.y)});
    }
    void Press(Engine::Key key) { ui.Frame({Testing::KeyDown(key)}); }
    Engine::Button* Focused() { return ui.Ui().Navigation().Focused(); }
    // Judged by whether the group takes the pointer, not by how it is drawn.
    bool Shown(const char* name) { return Find(name).GetComponent<Engine::UiGroup>()->BlocksPointer(); }
};

struct SettingsScreen : Screens {
    SettingsUIManager* manager = nullptr;
    int closes = 0;

    // Subscribes before opening, so that no close is missed. The handler captures `this`, so the
    // fixture must stay where it was built. The frames before and after Open let the canvas settle
    // before a test sends its first input.
    SettingsScreen() {
        manager = Quillfen::Content::SettingsCanvas::Build(ui.world, 30);
        manager->OnClosed.Subscribe([this] { ++closes; });
        ui.Frame();
        manager->Open();
        ui.RunFor(0.3f);
    }
};

} // namespace

TEST(SettingsScreen, ShowsEveryValueAndBeginsTheKeysAtTheFirstRow) {
    SettingsScreen screen;
    screen.manager->Close();
    // Written while the screen is closed, so this shows that a change made in the meantime is
    // there after the next Open.
    GameSettings::Set(Setting::MusicVolume, 70);
    screen.manager->Open();
    EXPECT_EQ(screen.Value("MasterVolume"), "100%");
    EXPECT_EQ(screen.Value("MusicVolume"), "70%");
    EXPECT_EQ(screen.Value("VSync"), "ON");
    EXPECT_EQ(screen.Value("ReducedFlashing"), "OFF");
    // The right anchor of the fill is the percentage as a fraction: 70 / 100 = 0.7.
    EXPECT_FLOAT_EQ(screen.Part("MusicVolume", "Fill").GetComponent<Engine::RectLayout>()->AnchorMax().x,
                    0.7f);
    EXPECT_EQ(screen.Focused(), screen.RowOf("MasterVolume")) << "the first row, not the + of a full volume";
    EXPECT_EQ(screen.RowOf("MasterVolume")->State(), Engine::ButtonState::Highlighted);
    // The focus highlights the row alone; its buttons stay as they were.
    EXPECT_EQ(screen.ButtonOf("MasterVolume", "More")->State(), Engine::ButtonState::Normal);
}

TEST(SettingsScreen, LeftAndRightChangeTheFocusedRowAndUpAndDownMoveBetweenRows) {
    SettingsScreen screen;
    // One step is 10 and each device makes one: the key takes 100 to 90, the pad 90 to 80, and
    // Right then brings it back to 90.
    screen.Press(Engine::Key::Left);
    screen.ui.Frame({Testing::PadDown(Engine::PadButton::DpadLeft)});
    EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 80);
    EXPECT_EQ(screen.Value("MasterVolume"), "80%");
    screen.Press(Engine::Key::Right);
    EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 90);
    EXPECT_EQ(screen.Focused(), screen.RowOf("MasterVolume")) << "sideways changes the value, not the focus";

    screen.Press(Engine::Key::Down);
    EXPECT_EQ(screen.Focused(), screen.RowOf("MusicVolume"));
    screen.ui.Frame({Testing::PadAxis(Engine::PadAxis::LeftX, -0.9f)});
    EXPECT_EQ(GameSettings::Get(Setting::MusicVolume), 90) << "the left stick steps too";
    // The stick goes back to the middle before the keys carry on, so it is not still held to the
    // left while other rows have the focus.
    screen.ui.Frame({Testing::PadAxis(Engine::PadAxis::LeftX, 0.0f)});
    // Four steps down from the music row, so the count depends on the order of the rows and
    // changes if one is added between.
    for (int i = 0; i < 4; ++i) screen.Press(Engine::Key::Down);
    EXPECT_EQ(screen.Focused(), screen.RowOf("WindowFullScreen"));
    // A toggle: Right turns it on (and on again changes nothing), Left off, Enter or A flips it.
    screen.Press(Engine::Key::Right);
    screen.Press(Engine::Key::Right);
    EXPECT_TRUE(GameSettings::IsOn(Setting::FullScreen));
    EXPECT_EQ(screen.Value("WindowFullScreen"), "ON");
    screen.Press(Engine::Key::Left);
    EXPECT_FALSE(GameSettings::IsOn(Setting::FullScreen));
    // The toggle was just switched off, so A has to turn it on. Left or Right would set a fixed
    // state instead of flipping it.
    screen.ui.Frame({Testing::PadDown(Engine::PadButton::A)});
    EXPECT_TRUE(GameSettings::IsOn(Setting::FullScreen));

    for (int i = 0; i < 3; ++i) screen.Press(Engine::Key::Down);
    EXPECT_EQ(screen.Focused(), screen.RowOf("RenderQuality"));
    // A choice: Right goes to the next, Left to the one before, round the end.
    EXPECT_EQ(screen.Value("RenderQuality"), "AUTO");
    screen.Press(Engine::Key::Right);
    EXPECT_EQ(screen.Value("RenderQuality"), "HIGH");
    // The first Left undoes the step to HIGH and the second goes from AUTO round the end to LOW,
    // which is stored as 2.
    screen.Press(Engine::Key::Left);
    screen.Press(Engine::Key::Left);
    EXPECT_EQ(screen.Value("RenderQuality"), "LOW");
    EXPECT_EQ(GameSettings::Get(Setting::RenderQuality), 2);
    GameSettings::Set(Setting::RenderQuality, 0);

    screen.Press(Engine::Key::Down);
    EXPECT_EQ(screen.Focused(), screen.ButtonOf("SettingsScreen", "Back")) << "below the last row: back";
    screen.Press(Engine::Key::Up);
    EXPECT_EQ(screen.Focused(), screen.RowOf("RenderQuality"));
    // Only the first row's own steps may have moved it, so 90 is still what the early part of the
    // test left.
    EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 90) << "no step reached another row";
}

TEST(SettingsScreen, ThePointerOnARowOrItsButtonsFocusesTheRow) {
    SettingsScreen screen;
    // The pointer is over a button inside the row, yet the focus has to land on the row itself.
    screen.Hover(screen.Part("EffectsVolume", "Less"));
    EXPECT_EQ(screen.Focused(), screen.RowOf("EffectsVolume"));
    screen.Hover(screen.Part("VSync", "Label"));
    EXPECT_EQ(screen.Focused(), screen.RowOf("VSync"));
    // Counts over every setting, so a row that kept its highlight after the pointer went on to
    // another would make the sum 2.
    int highlighted = 0;
    for (int i = 0; i < GameSettings::COUNT; ++i) {
        const char* key = GameSettings::Describe(static_cast<Setting>(i)).key;
        highlighted += screen.RowOf(key)->State() == Engine::ButtonState::Highlighted ? 1 : 0;
    }
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(screen.ButtonOf("MasterVolume", "More")->State(), Engine::ButtonState::Normal);
    // The keys go on from the row the pointer chose.
    screen.Press(Engine::Key::Left);
    // VSync starts ON, so a single Left is enough to show that the key acts on the hovered row.
    EXPECT_FALSE(GameSettings::IsOn(Setting::Vsync));
}

TEST(SettingsScreen, TheStepDownButtonShowsAMinusSign) {
    SettingsScreen screen;
    const std::string caption =
        screen.Part("MasterVolume", "Less").GetComponentInChildren<Engine::TextLabel>()->Text();
    // U+2212 is the true minus sign, a different character from the hyphen on the keyboard, so a
    // font can hold one and lack the other.
    EXPECT_EQ(caption, "\u2212");
    const Engine::Font* font = Engine::FontLibrary::Get(true);
    // Stops the test here on null, since the next lines read through the pointer.
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Has(U'\u2212')) << "baked, not drawn as the missing-glyph box";
    EXPECT_NE(font->Find(U'\u2212').region, 0);
}

TEST(SettingsScreen, TheMouseAndAFingerStepAndToggleAtOnce) {
    SettingsScreen screen;
    screen.Click(screen.Part("ShakeStrength", "Less"));
    screen.Click(screen.Part("ShakeStrength", "Less"));
    screen.Click(screen.Part("ShakeStrength", "More"));
    // Two steps down and one up from 100: 90, 80, 90.
    EXPECT_EQ(GameSettings::Get(Setting::ShakeStrength), 90);
    EXPECT_FLOAT_EQ(screen.Part("ShakeStrength", "Fill").GetComponent<Engine::RectLayout>()->AnchorMax().x,
                    0.9f);
    screen.Tap(screen.Part("LeftHandedSticks", "Toggle"));
    EXPECT_TRUE(GameSettings::IsOn(Setting::LeftHandedSticks));
    // Three clicks and one tap make 4, so touch has to sound as well as the mouse.
    EXPECT_EQ(screen.services.Playing(EventClipType::ButtonPress), 4) << "each press is heard";
}

TEST(SettingsScreen, EscapeAGamepadsBAndTheBackButtonEachCloseItOnce) {
    // Each entry pairs a name for the failure trace with the input that should close the screen.
    const std::vector<std::pair<const char*, std::function<void(SettingsScreen&)>>> ways = {
        {"Escape", [](SettingsScreen& s) { s.Press(Engine::Key::Escape); }},
        {"B", [](SettingsScreen& s) { s.ui.Frame({Testing::PadDown(Engine::PadButton::B)}); }},
        {"Back", [](SettingsScreen& s) { s.Click(s.Find("Back")); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // A new screen for each way, so the close count starts at 0 and the master volume at its
        // full 100.
        SettingsScreen screen;
        close(screen);
        EXPECT_FALSE(screen.manager->IsOpen());
        EXPECT_FALSE(screen.Shown("SettingsScreen"));
        // A second Escape on the closed screen must not raise OnClosed again, or the count would
        // be 2.
        screen.Press(Engine::Key::Escape);
        EXPECT_EQ(screen.closes, 1);
        // Closed, its buttons take nothing.
        screen.ui.RunFor(0.3f);
        // The parts are still in the world after closing and can be found, so what is tested is
        // that they ignore a click.
        screen.Click(screen.Part("MasterVolume", "Less"));
        EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 100);
    }
}

TEST(SettingsScreen, AChangeMadeElsewhereShowsAtOnce) {
    SettingsScreen screen;
    GameSettings::Set(Setting::FullScreen, 1); // Alt+Enter, as the app passes it on
    // No frame is run after Set, so the label has to be brought up to date within that call.
    EXPECT_EQ(screen.Value("WindowFullScreen"), "ON");
}

// The main menu's settings button swaps the menu for the settings and back.
TEST(SettingsScreen, TheMainMenuOpensItAndComesBackToItsSettingsButton) {
    // Screens and not SettingsScreen, because here the settings screen has to come with the main
    // menu and be opened by it.
    Screens screens;
    Quillfen::MainMenuUIManager* menu = Quillfen::Content::MainMenuCanvas::Build(
        screens.ui.world, [] { return std::vector<Quillfen::HighScoreUIManager::HighScore>{}; });
    screens.ui.RunFor(3.5f);
    // Looked up below "Menu", so that no part of the same name elsewhere is taken. The reference
    // is used again after the return, as the menu is hidden and not destroyed.
    Engine::SceneObject& settingsButton = screens.Find("Settings", "Menu");
    screens.Click(settingsButton);
    screens.ui.RunFor(0.5f);
    EXPECT_TRUE(screens.Shown("SettingsScreen"));
    EXPECT_FALSE(screens.Shown("Menu"));
    screens.Press(Engine::Key::Enter); // the master volume's row, not the hidden start button
    // Had Enter reached the start button, the state would be Leaving, as it is at the end of this
    // test.
    EXPECT_EQ(menu->State(), Quillfen::MainMenuUIManager::MenuState::Menu);

    screens.Press(Engine::Key::Escape);
    screens.ui.RunFor(0.5f);
    EXPECT_FALSE(screens.Shown("SettingsScreen"));
    EXPECT_TRUE(screens.Shown("Menu"));
    // The focus returns to the button that opened the settings, not to the top of the menu. The
    // two Ups below count from there.
    EXPECT_EQ(screens.Focused(), settingsButton.GetComponent<Engine::Button>());
    screens.Press(Engine::Key::Up);
    screens.Press(Engine::Key::Up);
    screens.Press(Engine::Key::Enter);
    EXPECT_EQ(menu->State(), Quillfen::MainMenuUIManager::MenuState::Leaving) << "the menu answers again";
}
