/*
 * Drives the main menu through its opening, the game start, the exit and the way to the high-score
 * board and back. The Menu fixture builds a small scene over shared services, wires the buttons'
 * clicks to the manager and runs one frame, so a test begins with an open menu. From there a test
 * calls the manager's handlers directly or feeds input events into frames, then lets time pass and
 * reads the state, focus, exposure and sounds. The quit flag and the request to open on the board
 * are static, so they carry over from one Menu to the next unless cleared or used up.
 */
#include "ScreenServices.h"
#include "highscores/HighScoreManager.h"
#include "highscores/HighScoreTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestSupport.h"
#include "screens/Application.h"
#include "screens/CanvasFade.h"
#include "screens/HighScoreUIManager.h"
#include "screens/MainMenuUIManager.h"
#include "screens/RegionalDate.h"

#include <gtest/gtest.h>

using General::Animation::CanvasFade;
using Quillfen::MainMenuUIManager;
using MenuState = MainMenuUIManager::MenuState;
using EventClipType = General::Audio::Enums::EventClipType;

namespace {

// The menu scene in small: a menu block with start, high scores and exit in a
// column, and a hidden board block with its back button, over the services.
struct Menu {
    // Declared before the services, which are built on its world; members are destroyed in reverse
    // order, so the world outlasts them.
    Testing::UiWorld ui;
    Testing::ScreenServices services{
        ui.world, {EventClipType::AmbientMusic, EventClipType::AmbientSounds, EventClipType::ButtonPress}};
    HighScoreTests::TemporaryFolder folder;
    // Goes up when the "Game" scene is built, which lets a test tell one load from none or two.
    int gameBuilds = 0;
    Engine::Button* start = nullptr;
    Engine::Button* highScores = nullptr;
    Engine::Button* exit = nullptr;
    Engine::Button* back = nullptr;
    CanvasFade* menuBlock = nullptr;
    CanvasFade* boardBlock = nullptr;
    MainMenuUIManager* manager = nullptr;

    // Without scores the folder stays empty. With menuMusicPlaying the music is already running
    // before the manager exists, as when the player returns to the menu.
    explicit Menu(bool withScores = true, bool menuMusicPlaying = false) {
        // Cleared here and in the destructor, because a quit from one test would otherwise still
        // be set in the next.
        General::Application::ClearQuit();
        // Stands in for the real game scene: it builds nothing and just counts.
        ui.world.Scenes().Register("Game", [this](Engine::Runtime&) { ++gameBuilds; });
        if (withScores) {
            General::Score::HighScoreManager store(folder.Path(), "highscores.dat");
            store.AddScore(General::RegionalDate().Now(), 500);
            store.SaveHighest(10);
        }
        if (menuMusicPlaying) services.audioManager->Play(EventClipType::AmbientMusic);

        Engine::RectLayout* menu = Block("Menu", true);
        // The offsets 150, 0 and -150 put high scores in the centre of the block, where the mouse
        // and touch test aims.
        start = MakeButton("Start", menu, 150);
        highScores = MakeButton("HighScores", menu, 0);
        exit = MakeButton("Exit", menu, -150);
        menuBlock = menu->Object().AddComponent<CanvasFade>();

        Engine::RectLayout* board = Block("Board", false);
        back = MakeButton("Back", board, -400);
        boardBlock = board->Object().AddComponent<CanvasFade>();
        // The board gets no rows and no decorations, since these tests only need its fade and
        // whether there are scores. The reader skips sorting, as the store holds one result at
        // most.
        auto* scores =
            board->Object().AddComponent<Quillfen::HighScoreUIManager>(Quillfen::HighScoreUIManager::Settings{
                {},
                {},
                [path = folder.Path()] {
                    General::Score::HighScoreManager store(path, "highscores.dat");
                    return store.Scores();
                },
                {}});

        manager = ui.Create("MainMenu")
                      ->AddComponent<MainMenuUIManager>(MainMenuUIManager::Settings{
                          .highScoreUI = scores,
                          .highScoresButton = &highScores->Object(),
                          .mainMenu = menuBlock,
                          .firstMenuButton = start,
                          .backButton = back,
                      });
        // The handlers capture this and look up manager when clicked, so a Menu must stay at its
        // address for as long as the buttons live.
        start->OnClick.Subscribe([this] { manager->OnStartGameClicked(); });
        highScores->OnClick.Subscribe([this] { manager->OnHighscoresClicked(); });
        exit->OnClick.Subscribe([this] { manager->OnExitGameClicked(); });
        back->OnClick.Subscribe([this] { manager->OnBackFromHighscoresClicked(); });
        ui.Frame();
    }
    ~Menu() { General::Application::ClearQuit(); }

    Engine::RectLayout* Block(const char* name, bool shown) {
        Engine::RectLayout* block = ui.Element(name, {0.5f, 0.5f}, {800, 1000});
        auto* group = block->Object().AddComponent<Engine::UiGroup>();
        // A hidden block is both transparent and open to the pointer, so it cannot catch clicks
        // meant for the menu it overlaps.
        group->SetBlocksPointer(shown);
        group->SetAlpha(shown ? 1.0f : 0.0f);
        return block;
    }
    Engine::Button* MakeButton(const char* name, Engine::RectLayout* block, float y) {
        Engine::RectLayout* layout =
            ui.Element(name, {0.5f, 0.5f}, {400, 100}, &block->GetTransform(), {0, y});
        layout->Object().AddComponent<Engine::UiImage>();
        return layout->Object().AddComponent<Engine::Button>();
    }
    Engine::Button* Focused() { return ui.Ui().Navigation().Focused(); }
    void Seconds(float seconds) { ui.RunFor(seconds); }
    // Returns quietly when the limit in seconds is reached, so a test that depends on the state
    // has to check it afterwards. The time advances by one FRAME for each frame run.
    void RunUntil(MenuState state, float limit = 10.0f) {
        for (float t = 0.0f; t < limit && manager->State() != state; t += Testing::TestWorld::FRAME)
            ui.Frame();
    }
};

} // namespace

TEST(MainMenu, OpeningStartsTheAccentColourTheMusicAndTheFadeFromBlack) {
    Menu menu;
    EXPECT_TRUE(menu.services.vibe->IsAnimating());
    EXPECT_EQ(menu.services.Playing(EventClipType::AmbientMusic), 1);
    EXPECT_EQ(menu.services.Playing(EventClipType::AmbientSounds), 1);
    // After the fixture's single frame the exposure is still close to its darkest; the 3.1 seconds
    // below take it past the end of the fade.
    EXPECT_LT(menu.services.Exposure(), -9.5f);
    menu.Seconds(3.1f);
    EXPECT_NEAR(menu.services.Exposure(), 0.0f, 1e-3f);
    EXPECT_TRUE(menu.highScores->Object().ActiveSelf());
    EXPECT_EQ(menu.Focused(), menu.start) << "keys and gamepads begin at the first button";
}

TEST(MainMenu, ComingBackWhileTheMenuMusicPlaysLeavesItPlaying) {
    Menu menu(true, true);
    // The count would be 2 if the menu started its music again. The ambient sounds were not
    // running, so the menu still has to start them.
    EXPECT_EQ(menu.services.Playing(EventClipType::AmbientMusic), 1);
    EXPECT_EQ(menu.services.Playing(EventClipType::AmbientSounds), 1);
}

TEST(MainMenu, WithoutResultsTheHighScoresButtonIsHidden) {
    Menu menu(false);
    EXPECT_FALSE(menu.highScores->Object().ActiveSelf());
    // Calls the handler directly, because the hidden button can no longer be clicked. The manager
    // itself must refuse.
    menu.manager->OnHighscoresClicked();
    EXPECT_EQ(menu.manager->State(), MenuState::Menu) << "no board to open";
}

TEST(MainMenu, StartFadesToBlackAndLoadsTheGameOnceHoweverOftenItIsPressed) {
    Menu menu;
    // Lets the opening fade finish, so the dark exposure measured later comes from leaving.
    menu.Seconds(3.0f);
    menu.manager->OnStartGameClicked();
    EXPECT_EQ(menu.services.Playing(EventClipType::ButtonPress), 1);
    menu.ui.Frame({Testing::KeyDown(Engine::Key::Enter)}); // the focused start button again
    // Once the menu is leaving, the other choices must neither change the state nor add a sound.
    menu.manager->OnExitGameClicked();
    menu.manager->OnHighscoresClicked();
    EXPECT_EQ(menu.services.Playing(EventClipType::ButtonPress), 1) << "one press, one sound";
    EXPECT_EQ(menu.manager->State(), MenuState::Leaving);

    // Just short of the three-second fade. The half second that follows carries it past the end,
    // and only then may the scene be built.
    menu.Seconds(2.9f);
    EXPECT_EQ(menu.gameBuilds, 0) << "the load waits for the fade to black";
    EXPECT_LT(menu.services.Exposure(), -9.0f);
    menu.Seconds(0.5f);
    EXPECT_EQ(menu.gameBuilds, 1);
    EXPECT_FALSE(General::Application::IsQuitting());
}

TEST(MainMenu, ExitQuitsOnceThreeQuartersOfTheFadeToBlackHavePassed) {
    Menu menu;
    menu.Seconds(1.0f);
    menu.manager->OnExitGameClicked();
    // Comes after the exit was chosen, so it must be ignored; the check on gameBuilds at the end
    // proves it.
    menu.manager->OnStartGameClicked();
    // Three quarters of three seconds is 2.25, so the quit must fall between this 2.2 and the 2.3
    // reached below.
    menu.Seconds(2.2f);
    EXPECT_FALSE(General::Application::IsQuitting());
    menu.Seconds(0.1f);
    EXPECT_TRUE(General::Application::IsQuitting());
    // Brings the time since the exit to 3.3 seconds, past the moment a started game would have
    // loaded.
    menu.Seconds(1.0f);
    EXPECT_EQ(menu.gameBuilds, 0);
}

TEST(MainMenu, TheBoardReplacesTheMenuAndBackBringsTheMenuAgain) {
    Menu menu;
    menu.Seconds(0.5f);
    menu.manager->OnHighscoresClicked();
    EXPECT_EQ(menu.manager->State(), MenuState::ToBoard);
    EXPECT_FALSE(menu.menuBlock->BlocksRaycast()) << "the menu lets go at once";
    // The two waits of 0.4 and 0.2 seconds lie either side of the half-second delay.
    menu.Seconds(0.4f);
    EXPECT_FALSE(menu.boardBlock->BlocksRaycast()) << "the board comes half a second later";
    menu.Seconds(0.2f);
    EXPECT_TRUE(menu.boardBlock->BlocksRaycast());
    EXPECT_EQ(menu.Focused(), menu.back);

    // Presses while the board is on its way change nothing.
    menu.manager->OnBackFromHighscoresClicked();
    // The board already takes the pointer, yet the state is still ToBoard, and in that state the
    // handlers must do nothing.
    menu.manager->OnHighscoresClicked();
    menu.manager->OnStartGameClicked();
    EXPECT_EQ(menu.manager->State(), MenuState::ToBoard);
    menu.RunUntil(MenuState::Board);
    // An ASSERT, because RunUntil may have given up at its limit and the way back below makes
    // sense only from Board.
    ASSERT_EQ(menu.manager->State(), MenuState::Board);
    EXPECT_FALSE(menu.menuBlock->IsVisible());
    EXPECT_TRUE(menu.boardBlock->IsVisible());

    menu.manager->OnBackFromHighscoresClicked();
    // The second call arrives in ToMenu and must neither turn the menu round nor add a sound.
    menu.manager->OnBackFromHighscoresClicked();
    EXPECT_EQ(menu.manager->State(), MenuState::ToMenu);
    EXPECT_EQ(menu.services.Playing(EventClipType::ButtonPress), 1);
    // The waits of 0.9 and 0.2 seconds lie either side of the one-second delay, twice as long as
    // the one towards the board.
    menu.Seconds(0.9f);
    EXPECT_FALSE(menu.menuBlock->BlocksRaycast()) << "the menu comes a second later";
    menu.Seconds(0.2f);
    EXPECT_TRUE(menu.menuBlock->BlocksRaycast());
    EXPECT_EQ(menu.Focused(), menu.start);
    menu.RunUntil(MenuState::Menu);
    EXPECT_TRUE(menu.menuBlock->IsVisible());
    EXPECT_FALSE(menu.boardBlock->IsVisible());
    EXPECT_EQ(menu.gameBuilds, 0);
}

TEST(MainMenu, KeysAndTheGamepadWalkTheMenuAndEscapeOrBLeavesTheBoard) {
    struct Case {
        const char* device;
        // The same walk is played with each device's own events: down to the next button, press
        // it, and go back.
        Engine::InputEvent down, press, back;
    };
    const Case cases[] = {
        {"keys", Testing::KeyDown(Engine::Key::Down), Testing::KeyDown(Engine::Key::Enter),
         Testing::KeyDown(Engine::Key::Escape)},
        {"gamepad", Testing::PadDown(Engine::PadButton::DpadDown), Testing::PadDown(Engine::PadButton::A),
         Testing::PadDown(Engine::PadButton::B)},
    };
    for (const Case& c : cases) {
        Menu menu;
        menu.ui.Frame({c.back}); // on the menu itself there is nothing to go back from
        EXPECT_EQ(menu.manager->State(), MenuState::Menu) << c.device;
        // Focus starts on the first button, so one step down reaches high scores in the middle.
        menu.ui.Frame({c.down});
        EXPECT_EQ(menu.Focused(), menu.highScores) << c.device;
        menu.ui.Frame({c.press});
        EXPECT_EQ(menu.manager->State(), MenuState::ToBoard) << c.device;
        menu.RunUntil(MenuState::Board);
        menu.ui.Frame({c.down}); // the hidden menu's buttons are out of reach
        EXPECT_EQ(menu.Focused(), menu.back) << c.device;
        menu.ui.Frame({c.back});
        EXPECT_EQ(menu.manager->State(), MenuState::ToMenu) << c.device;
    }
}

TEST(MainMenu, TheMouseAndAFingerPressTheButtonsUnderThem) {
    for (bool finger : {false, true}) {
        Menu menu;
        // Start and exit lie 150 units above and below and are 100 high, so this point can only
        // hit the middle button.
        const float x = 960.0f, y = 540.0f; // the high-scores button, at the centre
        if (finger)
            menu.ui.Frame({Testing::Touch(Engine::InputEventType::TouchDown, 1, x, y),
                           Testing::Touch(Engine::InputEventType::TouchUp, 1, x, y)});
        else
            menu.ui.Frame({Testing::Pointer(Engine::InputEventType::PointerDown, x, y),
                           Testing::Pointer(Engine::InputEventType::PointerUp, x, y)});
        EXPECT_EQ(menu.manager->State(), MenuState::ToBoard) << (finger ? "finger" : "mouse");
    }
}

TEST(MainMenu, AfterAWatchedReplayTheNextMenuOpensOnTheBoardOnceAndLeavesItAsUsual) {
    // A static request that must be made before the Menu is built, because the manager acts on it
    // while opening.
    MainMenuUIManager::OpenNextOnBoard(true);
    {
        Menu menu;
        // The state is Board from the first frame, without passing through ToBoard.
        EXPECT_EQ(menu.manager->State(), MenuState::Board);
        menu.Seconds(0.5f);
        EXPECT_FALSE(menu.menuBlock->IsVisible());
        EXPECT_TRUE(menu.boardBlock->IsVisible());
        EXPECT_EQ(menu.Focused(), menu.back);
        // The way back must work although this menu was never shown before the board.
        menu.manager->OnBackFromHighscoresClicked();
        menu.RunUntil(MenuState::Menu);
        EXPECT_EQ(menu.manager->State(), MenuState::Menu);
        EXPECT_TRUE(menu.menuBlock->IsVisible());
        EXPECT_EQ(menu.Focused(), menu.start);
    }
    // The first Menu is gone by now, as its scope has ended, and no new request was made: the
    // earlier one must have been used up.
    Menu next;
    EXPECT_EQ(next.manager->State(), MenuState::Menu) << "only the one menu after the replay";
}

// A replay of such a run plays without the viewer's table: it opens where the run opened.
TEST(MainMenu, AMenuAskedToOpenOnTheBoardDoesSoWithoutResultsToo) {
    MainMenuUIManager::OpenNextOnBoard(true);
    // The menu has no results, so its button could not open the board; the request has to work
    // regardless.
    Menu menu(false);
    EXPECT_EQ(menu.manager->State(), MenuState::Board);
    // Escape must lead back to the menu even from a board without results.
    menu.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    menu.RunUntil(MenuState::Menu);
    EXPECT_EQ(menu.Focused(), menu.start);
}
