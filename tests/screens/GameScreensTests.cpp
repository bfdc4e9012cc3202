/*
 * Runs the game scene's interface in a test world and checks what a player would see, hear and set
 * off. A fixture builds the canvas and shows it; the tests then tell the manager what happens in
 * the game or send keys, touches and clicks through a frame, let time pass, and read the blocks'
 * fades, texts and event counts. During a fade, BlocksRaycast tells at once which way a block is
 * going, while IsVisible turns true when it is fully in, so the tests use the first for when a
 * change starts and the second for when it is done. The time scale is global and not part of the
 * fixture, so a test that changes it has to set it back.
 */
#include "ScreenServices.h"
#include "content/canvases/GameCanvas.h"
#include "effects/WoodSawAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiTestSupport.h"
#include "player/MouseUtil.h"
#include "screens/CanvasFade.h"
#include "screens/GameUIManager.h"
#include "screens/TargetReticle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using General::Animation::CanvasFade;
using Quillfen::GameUIManager;
using EventClipType = General::Audio::Enums::EventClipType;

namespace {

// The backslash is itself escaped, so the credit holds a backslash and an n, two characters, where
// the label is expected to show a line break.
constexpr const char* CREDIT = "Night Driver\\nNeon Saws";

// The game scene's interface as the content builds it, over the run-long
// services, a camera and the pointer's mapping into the world.
struct GameScreens {
    // Has to stand before the services: they are built from this world, and members are made in
    // the order they are declared and destroyed in reverse.
    Testing::UiWorld ui;
    Testing::ScreenServices services{
        ui.world, {EventClipType::ButtonPress, EventClipType::GameSoundtrack}, CREDIT};
    Quillfen::Content::GameCanvas::Parts parts;
    GameUIManager* manager = nullptr;
    int restarts = 0;
    int exits = 0;

    // Failures are recorded with EXPECT because ASSERT returns a value-less result and cannot be
    // used in a constructor. With `listening` false nobody subscribes and both counters stay at
    // zero.
    explicit GameScreens(bool listening = true) {
        std::string error;
        EXPECT_TRUE(Engine::FontLibrary::LoadDefaults(error)) << error;
        ui.Create("Main Camera")->AddComponent<Engine::Camera>(10.0f);
        ui.Create("MouseUtil")->AddComponent<MouseUtil>();
        parts = Quillfen::Content::GameCanvas::Build(ui.world);
        manager = parts.manager;
        if (listening) {
            // The handlers hold the address of this fixture, so it must stay where it was made; a
            // copy's counters would not move.
            manager->OnGameRestart.Subscribe([this] { ++restarts; });
            manager->OnBackToMainMenu.Subscribe([this] { ++exits; });
        }
        ui.Frame();
        manager->Show(true, 3.0f); // as the game manager does when the scene starts
    }

    // The name must exist under the manager's object, as the result is used without a check.
    Engine::SceneObject& Find(const char* name) const { return *FindIn(manager->Object(), name); }
    // Goes depth first, the object itself before its children, and stops at the first match; a
    // second element of the same name further on would not be found. Null means that nothing in
    // this branch matched.
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    CanvasFade& Block(const char* name) const { return *Find(name).GetComponent<CanvasFade>(); }
    // The reticle is a root object of the scene and not a child of the manager, so Find would not
    // reach it.
    Engine::SceneObject& Reticle() {
        for (Engine::SceneObject* root : ui.world.ActiveScene().roots)
            if (root->Name() == "Reticle") return *root;
        return *ui.world.ActiveScene().roots.front();
    }
    // The centre of an element in screen pixels (the 1920x1080 window shows canvas units one to one).
    Engine::Vector2 ScreenPoint(const char* name) const {
        const Engine::UiRect rect = Find(name).GetComponent<Engine::RectLayout>()->Rect();
        // Canvas y grows upwards and screen y downwards: a centre at canvas height 200 is at 1080
        // - 200 = 880 on the screen.
        return {rect.Center().x, 1080.0f - rect.Center().y};
    }
    std::string Text(const char* name) const { return Find(name).GetComponent<Engine::TextLabel>()->Text(); }
    // Brings the end screen in and waits until it is fully there.
    void EndGame(int score) {
        manager->OnGameEnd(score);
        // The end screen starts to come in after three seconds, which leaves five for its fade.
        ui.RunFor(8.0f);
    }
};

} // namespace

TEST(GameScreens, AtTheStartTheReticleHidesTheSticksComeInAndTheScoreMovesUnderTheTopEdge) {
    GameScreens screens;
    EXPECT_FALSE(screens.Block("TouchControls").IsVisible());
    EXPECT_TRUE(screens.Block("TouchControls").BlocksRaycast()) << "on its way in";
    Engine::RectLayout* score = screens.Find("Score").GetComponent<Engine::RectLayout>();
    // Anchored from the top left to the top right corner, the score spans the width and hangs from
    // the top edge, so the negative y checked below places it under that edge.
    EXPECT_EQ(score->AnchorMin(), (Engine::Vector2{0.0f, 1.0f}));
    EXPECT_EQ(score->AnchorMax(), (Engine::Vector2{1.0f, 1.0f}));
    screens.ui.Frame();
    EXPECT_EQ(score->AnchoredPosition().y, -GameUIManager::SCORE_DROP);
    screens.ui.RunFor(5.5f);
    EXPECT_TRUE(screens.Block("TouchControls").IsVisible());
    EXPECT_FALSE(screens.Reticle().GetComponent<CanvasFade>()->IsVisible());
    EXPECT_FALSE(screens.Block("Score").IsVisible()) << "the score waits for the scored game";
    screens.manager->OnGameStart();
    screens.ui.RunFor(2.5f);
    EXPECT_TRUE(screens.Block("Score").IsVisible());
}

TEST(GameScreens, TheFinalScreenComesThreeRealSecondsAfterTheScoreStartsToGoEvenInSlowMotion) {
    // At a scale of 0.25, three seconds of game time would last twelve real ones. The same limits
    // hold in both rounds, so the wait must run on real time.
    for (float timeScale : {1.0f, 0.25f}) {
        GameScreens screens;
        screens.manager->OnGameStart();
        // Gives the score time to come in, so that there is something to take away when the game
        // ends.
        screens.ui.RunFor(2.5f);
        Engine::Time::SetTimeScale(timeScale);
        screens.manager->OnGameEnd(1234);
        EXPECT_FALSE(screens.Block("Score").BlocksRaycast()) << "the score goes at once";
        // 2.9 seconds is just before the mark, and 0.2 more makes 3.1, just after it. The two
        // checks together pin the moment without relying on one exact frame.
        screens.ui.RunFor(2.9f);
        EXPECT_FALSE(screens.Block("FinalScreen").BlocksRaycast()) << timeScale;
        screens.ui.RunFor(0.2f);
        EXPECT_TRUE(screens.Block("FinalScreen").BlocksRaycast()) << timeScale;
        EXPECT_EQ(screens.Text("FinalScore"), "1234");
        // Set back before the round ends, so that neither the fades below nor the next fixture run
        // slowed.
        Engine::Time::SetTimeScale(1.0f);
        screens.ui.RunFor(5.0f);
        EXPECT_FALSE(screens.Block("TouchControls").IsVisible()) << "the sticks go once they are in";
    }
}

TEST(GameScreens, TheFinalScoreIsShownInPlainDigits) {
    // The million would show a thousands separator or an exponent, and -5 a lost sign.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {7, "7"}, {1000000, "1000000"}, {-5, "-5"}};
    for (const auto& [score, text] : cases) {
        GameScreens screens;
        screens.manager->OnGameEnd(score);
        // Read without a frame in between: the text is in place as soon as the game ends, well
        // before the screen that holds it comes in.
        EXPECT_EQ(screens.Text("FinalScore"), text);
    }
}

TEST(GameScreens, OnlyTheFirstChoiceOnTheEndScreenCounts) {
    struct Case {
        const char* name;
        std::vector<std::function<void(GameScreens&)>> presses;
        int restarts;
        int exits;
    };
    auto restart = [](GameScreens& s) { s.manager->OnRestartClicked(); };
    auto exit = [](GameScreens& s) { s.manager->OnExitClicked(); };
    // Escape and the gamepad's B go in as input and not as calls, so the way from the key to the
    // manager is tested too. Both are expected to count as an exit.
    auto escape = [](GameScreens& s) { s.ui.Frame({Testing::KeyDown(Engine::Key::Escape)}); };
    auto padB = [](GameScreens& s) { s.ui.Frame({Testing::PadDown(Engine::PadButton::B)}); };
    auto enter = [](GameScreens& s) { s.ui.Frame({Testing::KeyDown(Engine::Key::Enter)}); };
    auto tapRestart = [](GameScreens& s) {
        const Engine::Vector2 at = s.ScreenPoint("Restart");
        // Down and up by the same finger arrive within one frame, and that still has to count as a
        // tap.
        s.ui.Frame({Testing::Touch(Engine::InputEventType::TouchDown, 7, at.x, at.y),
                    Testing::Touch(Engine::InputEventType::TouchUp, 7, at.x, at.y)});
    };
    auto clickMainMenu = [](GameScreens& s) {
        const Engine::Vector2 at = s.ScreenPoint("MainMenu");
        s.ui.Frame({Testing::Pointer(Engine::InputEventType::PointerDown, at.x, at.y),
                    Testing::Pointer(Engine::InputEventType::PointerUp, at.x, at.y)});
    };
    const Case cases[] = {
        {"restart, exit", {restart, exit}, 1, 0},
        {"exit, restart", {exit, restart}, 0, 1},
        {"restart twice", {restart, restart}, 1, 0},
        {"exit twice", {exit, exit}, 0, 1},
        {"escape, then restart", {escape, restart}, 0, 1},
        {"gamepad B, then B", {padB, padB}, 0, 1},
        {"enter on the first button, then escape", {enter, escape}, 1, 0},
        {"a finger on restart, then the mouse on main menu", {tapRestart, clickMainMenu}, 1, 0},
        {"the mouse on main menu, then a finger on restart", {clickMainMenu, tapRestart}, 0, 1},
    };
    for (const Case& c : cases) {
        GameScreens screens;
        // The choice needs the end screen to be there: the same keys do nothing during play, as
        // the next test shows.
        screens.EndGame(100);
        for (const auto& press : c.presses) press(screens);
        EXPECT_EQ(screens.restarts, c.restarts) << c.name;
        EXPECT_EQ(screens.exits, c.exits) << c.name;
        // One sound for two presses: the second choice is dropped before it clicks, not merely
        // before it sends its event.
        EXPECT_EQ(screens.services.Playing(EventClipType::ButtonPress), 1) << c.name;
        EXPECT_FALSE(screens.Block("FinalScreen").BlocksRaycast()) << c.name;
    }
}

TEST(GameScreens, EscapeDuringPlayLeavesNothing) {
    GameScreens screens;
    screens.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    screens.ui.Frame({Testing::PadDown(Engine::PadButton::B)});
    EXPECT_EQ(screens.exits, 0);
    // An exit count of zero would not show a leave that had begun and not yet sent its event; this
    // does.
    EXPECT_FALSE(screens.manager->InTransition());
}

TEST(GameScreens, WithNobodyListeningARestartOnlyHidesTheScreenAndClicks) {
    GameScreens screens(false);
    screens.EndGame(10);
    screens.manager->OnRestartClicked();
    // The manager keeps track of the choice itself, so the screen closes and stays closed to a
    // second press even when no handler is there.
    EXPECT_TRUE(screens.manager->InTransition());
    EXPECT_EQ(screens.services.Playing(EventClipType::ButtonPress), 1);
    screens.ui.RunFor(2.5f);
    EXPECT_FALSE(screens.Block("FinalScreen").IsVisible());
}

TEST(GameScreens, ATracksCreditShowsOnTwoLinesUnderNowPlayingForSevenSeconds) {
    GameScreens screens;
    screens.services.audioManager->Play(EventClipType::GameSoundtrack);
    // The track's start sets the text directly, with no frame needed. The backslash and n of the
    // credit have become a real line break.
    EXPECT_EQ(screens.Text("Credit"), "Now Playing:\n\nNight Driver\nNeon Saws");
    EXPECT_TRUE(screens.Block("NowPlaying").BlocksRaycast());
    // 6.9 seconds falls short of the seven and 7.1 is past them. BlocksRaycast drops as the fade
    // out begins, and the three seconds after that let it finish.
    screens.ui.RunFor(6.9f);
    EXPECT_TRUE(screens.Block("NowPlaying").BlocksRaycast());
    screens.ui.RunFor(0.2f);
    EXPECT_FALSE(screens.Block("NowPlaying").BlocksRaycast()) << "then it fades out";
    screens.ui.RunFor(3.0f);
    EXPECT_FALSE(screens.Block("NowPlaying").IsVisible());
}

TEST(GameScreens, ABannerStillUpMakesWayForTheFinalScreen) {
    GameScreens screens;
    screens.ui.RunFor(1.0f);
    screens.services.audioManager->Play(EventClipType::GameSoundtrack);
    // The banner's group has an alpha of its own above the fade of the block inside, so the whole
    // banner can be hidden while the block's seven seconds run on.
    const auto* holder = screens.Find("Banner").GetComponent<Engine::UiGroup>();
    screens.manager->OnGameEnd(10);
    screens.ui.RunFor(2.9f);
    EXPECT_FLOAT_EQ(holder->Alpha(), 1.0f) << "the banner stays while the score goes";
    // At 3.4 seconds the final screen is on its way and the group is at zero. The credit began at
    // the same time as the end of the game, so its own time has not run out.
    screens.ui.RunFor(0.5f);
    EXPECT_FLOAT_EQ(holder->Alpha(), 0.0f);
    EXPECT_TRUE(screens.Block("NowPlaying").BlocksRaycast()) << "its own seven seconds are not up yet";
}

TEST(GameScreens, TheReticleFollowsThePointerAndSpinsWhileTheCraftFires) {
    GameScreens screens;
    const Engine::Screen& screen = screens.ui.world.GetScreen();
    // Three quarters across and half way down: in a 1920x1080 window that is 480 pixels right of
    // the centre and level with it, so the world x must be positive and y about zero.
    screens.ui.world.Input().pointer = {screen.width * 0.75f, screen.height * 0.5f};
    screens.ui.Frame();
    const Engine::Vector2 at = screens.Reticle().GetTransform().Position();
    EXPECT_GT(at.x, 1.0f) << "right of the centre";
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);

    auto* saw = screens.Reticle().GetComponent<General::Animation::WoodSawAnimation>();
    screens.manager->SetIsFiring(true);
    // The saw speeds up and slows down gradually, so both changes get time to reach their end
    // before the speed is read.
    screens.ui.RunFor(2.5f);
    EXPECT_NEAR(saw->CurrentRotationSpeed(), 1000.0f, 1.0f);
    screens.manager->SetIsFiring(false);
    screens.ui.RunFor(1.5f);
    EXPECT_NEAR(saw->CurrentRotationSpeed(), 0.0f, 1.0f);

    // Shown when the game asks, the sprite takes the fade's alpha.
    screens.manager->SetIsReticleVisible(true);
    screens.ui.RunFor(5.5f);
    // A fade acts on interface elements, but the reticle is a sprite in the world, so its colour
    // is read to see that the alpha really arrives there.
    EXPECT_GT(screens.Reticle().GetComponent<Engine::SpriteRenderer>()->GetColor().a, 0.8f);
}
