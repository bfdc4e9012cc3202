/*
 * Builds the main menu's object tree and wires its buttons to the manager. Build makes one canvas
 * with two full-screen blocks, the menu shown and the board hidden, then creates the manager from
 * pointers to their parts, and only then subscribes the click handlers, as they capture that
 * manager. The settings screen is a separate canvas linked last: opening it fades the menu out,
 * and closing it fades the menu back in. A construction scope spans all of this, so nothing starts
 * on a half-built tree. The board's rows keep their index from creation to the watch handler.
 */
#include "content/canvases/MainMenuCanvas.h"

#include "content/canvases/ScreenLook.h"
#include "content/canvases/SettingsCanvas.h"
#include "core/Constants.h"
#include "effects/VibedText.h"
#include "highscores/HighScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "screens/Application.h"
#include "screens/CanvasFade.h"
#include "screens/HighScoreUI.h"
#include "screens/HighScoreUIManager.h"
#include "screens/MainMenuUIManager.h"
#include "screens/SettingsUIManager.h"

#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::HorizontalAlignment;
using General::Animation::CanvasFade;

// A phone shows the reference screen at about 0.4 CSS px a unit: 112 units
// high keeps a button 44 CSS px tall, a fingertip's size.
constexpr Engine::Vector2 MENU_BUTTON{560.0f, 112.0f};
constexpr float MENU_BUTTON_SPACING = 16.0f;
// Must equal the number of buttons BuildMenu puts in the column: the column's height is worked out
// from it, not from the children.
constexpr int MENU_BUTTON_COUNT = 4;
// Where the column of buttons is centred, as a fraction of the height: clear of the tagline.
constexpr float MENU_BUTTONS_AT = 0.30f;
// Above the menu canvas, which is made with order 0.
constexpr int SETTINGS_ORDER = 30;
// Used both ways: the menu fades out over this time as settings open, and back in when they close.
constexpr float SETTINGS_SWAP_SECONDS = 0.4f;
constexpr Engine::Vector2 BOARD_BACK_BUTTON{380.0f, 90.0f};
// The board's panel is as tall as its parts, top to bottom: the heading, the
// column names, the ten rows and the back button. At 862 units it fits the
// flattest screen met (21:9, about 930 units high).
constexpr float BOARD_TOP_PADDING = 24.0f;
constexpr float BOARD_HEADING = 96.0f;
constexpr float BOARD_COLUMNS = 44.0f;
constexpr float BOARD_ROW = 56.0f;
constexpr float BOARD_BACK_GAP = 20.0f;
constexpr float BOARD_BOTTOM_PADDING = 28.0f;
// Distance from the panel's top edge to the first row: 24 + 96 + 44 = 164 units.
constexpr float ROWS_TOP = BOARD_TOP_PADDING + BOARD_HEADING + BOARD_COLUMNS;
// With ten rows: 164 + 560 for the rows + 20 + 90 + 28 = 862. A new part, or a taller row, has to
// be counted here too, or the rows run into the footer, which is placed from the bottom edge.
constexpr float BOARD_HEIGHT = ROWS_TOP + BOARD_ROW * static_cast<float>(Constants::MAX_HIGHSCORES) +
                               BOARD_BACK_GAP + BOARD_BACK_BUTTON.y + BOARD_BOTTOM_PADDING;
// Taken off both sides, for the column names as well as the rows, so that the same fractions line
// up in both.
constexpr float BOARD_ROW_INSET = 56.0f;
// The columns of a row, as fractions of its width; the watch button takes
// the rest.
constexpr float RANK_END = 0.16f;
constexpr float DATE_END = 0.52f;
// Leaves 0.24 of the row for the watch button. At 170 units wide, the button needs a row of at
// least about 709 units to stay clear of the score.
constexpr float SCORE_END = 0.76f;
// Four units shorter than a row at the top and at the bottom (48 in 56), so buttons of
// neighbouring rows do not touch.
constexpr Engine::Vector2 WATCH_BUTTON{170.0f, 48.0f};
// An empty place on the board: readable, but well behind a result.
const Engine::Color EMPTY_ROW_TEXT{0.30f, 0.40f, 0.56f, 1.0f};

// A label under `parent` stretched between two anchors.
Engine::TextLabel* LabelIn(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                           Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, std::string_view text,
                           float fontSize, bool bold, HorizontalAlignment alignment,
                           const Engine::Color& color = ScreenLook::TEXT) {
    Engine::RectLayout* layout = ScreenLook::Element(world, parent, name, anchorMin, anchorMax);
    return ScreenLook::Label(layout->Object(), text, fontSize, bold, alignment, color);
}

// White along the top, the accent colour along the bottom.
void Vibe(Engine::TextLabel& label) {
    label.SetGradientEnabled(true);
    const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    label.SetGradient({white, white, white, white});
    label.Object().AddComponent<VibedText>();
}

// What Build and LinkSettings need from the menu block. The pointers are borrowed: the objects
// belong to the scene.
struct MenuBlock {
    CanvasFade* fade = nullptr;
    Engine::Button* start = nullptr;
    Engine::Button* highScores = nullptr;
    Engine::Button* settings = nullptr;
    Engine::Button* exit = nullptr;
};

MenuBlock BuildMenu(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& block = ScreenLook::Fill(world, canvas, "Menu")->Object();
    ScreenLook::MakeBlockGroup(block, true);
    MenuBlock menu;
    menu.fade = block.AddComponent<CanvasFade>(CanvasFade::Settings{.frameCountForOptimization = 4});

    Engine::TextLabel* title = LabelIn(world, block.GetTransform(), "Title", {0.0f, 0.6f}, {1.0f, 0.92f},
                                       "QUILLFEN", 150.0f, true, HorizontalAlignment::Center);
    Vibe(*title);
    LabelIn(world, block.GetTransform(), "Tagline", {0.0f, 0.57f}, {1.0f, 0.64f},
            "twin-stick saw-grunt arena", 30.0f, false, HorizontalAlignment::Center, ScreenLook::DIM_TEXT);

    constexpr auto count = static_cast<float>(MENU_BUTTON_COUNT);
    // Four buttons and the three gaps between them: 4 * 112 + 3 * 16 = 496 units. Centred at 0.30
    // of a 1080-unit screen (324), the column reaches from 76 up to 572, below the tagline's lower
    // edge at about 616.
    const float height = count * MENU_BUTTON.y + (count - 1.0f) * MENU_BUTTON_SPACING;
    Engine::RectLayout* column =
        ScreenLook::Element(world, block.GetTransform(), "Buttons", {0.5f, MENU_BUTTONS_AT},
                            {0.5f, MENU_BUTTONS_AT}, {MENU_BUTTON.x, height});
    auto* layout = column->Object().AddComponent<Engine::LayoutGroup>();
    layout->SetMode(Engine::LayoutKind::Column);
    layout->SetSpacing({0.0f, MENU_BUTTON_SPACING});
    layout->SetAlignment(Engine::ChildAlignment::MiddleCenter);
    Engine::Transform& buttons = column->GetTransform();
    menu.start = ScreenLook::MakeButton(world, buttons, "Start", "START", MENU_BUTTON);
    menu.highScores = ScreenLook::MakeButton(world, buttons, "HighScores", "HIGH SCORES", MENU_BUTTON);
    menu.settings = ScreenLook::MakeButton(world, buttons, "Settings", "SETTINGS", MENU_BUTTON);
    menu.exit = ScreenLook::MakeButton(world, buttons, "Exit", "EXIT", MENU_BUTTON);
    // Where the application cannot quit, the button is still made but inactive, so menu.exit is
    // never null and Build can subscribe to it either way. The column keeps its four-button
    // height.
    menu.exit->Object().SetActive(General::Application::CanQuit());
    return menu;
}

// A strip across the panel, `height` units tall, `drop` units below its top edge.
Engine::RectLayout* Strip(Engine::Runtime& world, Engine::Transform& panel, const char* name, float drop,
                          float height, float inset = 0.0f) {
    // Anchored to the whole top edge, so the width is the panel's less the inset on both sides.
    // The position is that of the strip's centre, hence the half height: the first row, with drop
    // 164 and height 56, is centred 192 units below the edge.
    return ScreenLook::Element(world, panel, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {-2.0f * inset, height},
                               {0.0f, -drop - height * 0.5f});
}

// Makes one line of the board with its texts left blank; the parts go to a HighScoreUI on the
// row's object. `index` counts from 0 at the top and sets only the row's place: row 9 starts 164 +
// 9 * 56 = 668 units down.
HighScoreUI* BuildScoreRow(Engine::Runtime& world, Engine::Transform& panel, int index) {
    Engine::RectLayout* row =
        Strip(world, panel, "Row", ROWS_TOP + BOARD_ROW * static_cast<float>(index), BOARD_ROW, BOARD_ROW_INSET);
    Engine::Transform& t = row->GetTransform();
    const float fontSize = 36.0f;
    HighScoreUI::Parts parts;
    parts.emptyColor = EMPTY_ROW_TEXT;
    parts.rank = LabelIn(world, t, "Rank", {0.0f, 0.0f}, {RANK_END, 1.0f}, "", fontSize, true,
                         HorizontalAlignment::Left);
    parts.date = LabelIn(world, t, "Date", {RANK_END, 0.0f}, {DATE_END, 1.0f}, "", fontSize, false,
                         HorizontalAlignment::Center);
    parts.score = LabelIn(world, t, "Score", {DATE_END, 0.0f}, {SCORE_END, 1.0f}, "", fontSize, true,
                          HorizontalAlignment::Right);
    // MakeButton centres a button in its parent, so a slot of the same size does the placing: its
    // centre lies half a button width (85 units) in from the row's right end.
    Engine::RectLayout* watch = ScreenLook::Element(world, t, "WatchSlot", {1.0f, 0.5f}, {1.0f, 0.5f},
                                                    WATCH_BUTTON, {-WATCH_BUTTON.x * 0.5f, 0.0f});
    parts.watch = ScreenLook::MakeButton(world, watch->GetTransform(), "Watch", "WATCH", WATCH_BUTTON);
    // A line under the row and two short ticks between its columns.
    auto divider = [&](Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 size) {
        Engine::RectLayout* line = ScreenLook::Element(world, t, "Divider", anchorMin, anchorMax, size);
        auto* image = line->Object().AddComponent<Engine::UiImage>();
        // Purely decoration, so it must not take the pointer from the controls around it.
        image->SetRaycastTarget(false);
        parts.dividers.push_back(image);
    };
    // A size of 0 along a stretched side means the full span between the anchors: the line runs
    // the row's whole width and is 2 units thick, while the ticks cover the middle half of its
    // height.
    divider({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 2.0f});
    divider({RANK_END, 0.25f}, {RANK_END, 0.75f}, {2.0f, 0.0f});
    divider({DATE_END, 0.25f}, {DATE_END, 0.75f}, {2.0f, 0.0f});
    // The parts are moved away here, so every label, button and divider has to be in place before
    // this line.
    return row->Object().AddComponent<HighScoreUI>(std::move(parts));
}

// The reader used when the caller gives none. It opens the score store anew on each call, so it
// does not hold on to results from an earlier one, and returns them sorted by the store.
std::vector<HighScoreUIManager::HighScore> ReadBestScores() {
    General::Score::HighScoreManager store(Constants::DATA_PATH(), Constants::HIGHSCORES_FILE_NAME);
    store.SortScores();
    return store.Scores();
}

// What Build needs from the board. Position i in `rows` is the i-th row from the top, and the
// watch handlers rely on that.
struct BoardBlock {
    HighScoreUIManager* manager = nullptr;
    Engine::Button* back = nullptr;
    std::vector<HighScoreUI*> rows;
};

BoardBlock BuildBoard(Engine::Runtime& world, Engine::Transform& canvas,
                      HighScoreUIManager::ScoreReader readScores) {
    Engine::SceneObject& block = ScreenLook::Fill(world, canvas, "Board")->Object();
    // Starts invisible and deaf to the pointer, since it lies over the menu in the same canvas and
    // would otherwise cover its buttons.
    ScreenLook::MakeBlockGroup(block, false);
    block.AddComponent<CanvasFade>(CanvasFade::Settings{.frameCountForOptimization = 8});

    Engine::RectLayout* panel = ScreenLook::Element(world, block.GetTransform(), "Panel", {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {ScreenLook::SAFE_WIDTH, BOARD_HEIGHT});
    Engine::UiImage* frame = ScreenLook::Panel(panel->Object());
    Engine::Transform& p = panel->GetTransform();
    Engine::RectLayout* heading = Strip(world, p, "Heading", BOARD_TOP_PADDING, BOARD_HEADING);
    Vibe(*ScreenLook::Label(heading->Object(), "HIGH SCORES", 64.0f, true, HorizontalAlignment::Center));

    Engine::RectLayout* header =
        Strip(world, p, "Columns", BOARD_TOP_PADDING + BOARD_HEADING, BOARD_COLUMNS, BOARD_ROW_INSET);
    Engine::Transform& h = header->GetTransform();
    LabelIn(world, h, "Rank", {0.0f, 0.0f}, {RANK_END, 1.0f}, "RANK", 28.0f, false, HorizontalAlignment::Left,
            ScreenLook::DIM_TEXT);
    LabelIn(world, h, "Date", {RANK_END, 0.0f}, {DATE_END, 1.0f}, "DATE", 28.0f, false,
            HorizontalAlignment::Center, ScreenLook::DIM_TEXT);
    LabelIn(world, h, "Score", {DATE_END, 0.0f}, {SCORE_END, 1.0f}, "SCORE", 28.0f, false,
            HorizontalAlignment::Right, ScreenLook::DIM_TEXT);

    std::vector<HighScoreUI*> rows;
    // Always the full number of rows, however many results there are; empty places have their own
    // text colour.
    for (int i = 0; i < Constants::MAX_HIGHSCORES; ++i) rows.push_back(BuildScoreRow(world, p, i));

    // Measured from the panel's bottom edge, unlike the strips above: its centre is 28 + 45 = 73
    // units up. BOARD_HEIGHT is what keeps the 20-unit gap to the last row.
    Engine::RectLayout* footer =
        ScreenLook::Element(world, p, "Footer", {0.5f, 0.0f}, {0.5f, 0.0f}, BOARD_BACK_BUTTON,
                            {0.0f, BOARD_BOTTOM_PADDING + BOARD_BACK_BUTTON.y * 0.5f});
    BoardBlock board;
    board.back = ScreenLook::MakeButton(world, footer->GetTransform(), "Back", "BACK", BOARD_BACK_BUTTON);
    // Copied, as the manager gets its own list of the same rows just below.
    board.rows = rows;
    board.manager = block.AddComponent<HighScoreUIManager>(
        HighScoreUIManager::Settings{rows, {frame}, std::move(readScores), {}});
    return board;
}

// The settings screen takes the menu's place while it is open; the menu's
// manager stays in its menu state meanwhile, its buttons hidden.
void LinkSettings(Engine::Runtime& world, const MenuBlock& menu, MainMenuUIManager* manager) {
    SettingsUIManager* settings = SettingsCanvas::Build(world, SETTINGS_ORDER);
    CanvasFade* fade = menu.fade;
    menu.settings->OnClick.Subscribe([manager, fade, settings] {
        // The manager's state alone is not enough: it stays at Menu while the settings are open,
        // so a second click during the fade would open them again without the IsOpen check.
        if (manager->State() != MainMenuUIManager::MenuState::Menu || settings->IsOpen()) return;
        fade->Show(false, SETTINGS_SWAP_SECONDS);
        settings->Open();
    });
    Engine::Button* settingsButton = menu.settings;
    // The handler keeps a reference to the world and bare pointers to the menu's fade and button,
    // so these must still exist whenever the settings screen closes.
    settings->OnClosed.Subscribe([&world, fade, settingsButton] {
        fade->Show(true, SETTINGS_SWAP_SECONDS);
        // Puts keyboard and gamepad players back on the button they left from.
        Engine::UiSystem::Of(world).Navigation().SetFocus(settingsButton);
    });
}

} // namespace

MainMenuUIManager* MainMenuCanvas::Build(Engine::Runtime& world, HighScoreUIManager::ScoreReader readScores) {
    // The blocks look at what lies below them when they are made: nothing
    // starts until the whole tree is there.
    Engine::Runtime::ConstructionScope scope(world);
    Engine::Canvas* canvas = ScreenLook::MakeCanvas(world, "MainMenuCanvas", 0);
    Engine::Transform& root = canvas->GetTransform();
    const MenuBlock menu = BuildMenu(world, root);
    // An empty reader means the caller chose none. This has to be settled before the reader is
    // moved into the board.
    if (!readScores) readScores = ReadBestScores;
    const BoardBlock board = BuildBoard(world, root, std::move(readScores));

    auto* manager = world.CreateObject("MainMenu")
                        ->AddComponent<MainMenuUIManager>(MainMenuUIManager::Settings{
                            .highScoreUI = board.manager,
                            .highScoresButton = &menu.highScores->Object(),
                            .mainMenu = menu.fade,
                            .firstMenuButton = menu.start,
                            .backButton = board.back,
                        });
    menu.start->OnClick.Subscribe([manager] { manager->OnStartGameClicked(); });
    menu.highScores->OnClick.Subscribe([manager] { manager->OnHighscoresClicked(); });
    menu.exit->OnClick.Subscribe([manager] { manager->OnExitGameClicked(); });
    board.back->OnClick.Subscribe([manager] { manager->OnBackFromHighscoresClicked(); });
    // The row number is captured by value, so each button reports its own row, counted from 0. A
    // row without a watch button is passed over.
    for (size_t i = 0; i < board.rows.size(); ++i)
        if (Engine::Button* watch = board.rows[i]->WatchButton())
            watch->OnClick.Subscribe([manager, i] { manager->OnWatchClicked(static_cast<int>(i)); });
    LinkSettings(world, menu, manager);
    scope.Add(&canvas->Object());
    // The manager sits on a root object of its own, not under the canvas, so it has to be added to
    // the scope separately.
    scope.Add(&manager->Object());
    return manager;
}

} // namespace Quillfen::Content
