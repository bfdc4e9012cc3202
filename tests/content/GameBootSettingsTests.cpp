// The settings and the devices in a headless boot of the real game: the boot
// reads the saved settings, the devices follow them, a finger on the pause
// button is the button's, a bot's game plays on when the window loses focus,
// and the pause panel has the arena's interface make way for it.

#include "app/BotWindowInput.h"
#include "audio/AudioManager.h"
#include "content/GameBoot.h"
#include "content/canvases/SessionScreens.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiGroup.h"
#include "screens/GameSettings.h"
#include "screens/PauseUIManager.h"
#include "screens/ScratchSettings.h"
#include "support/GameFrame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Quillfen::GameSettings;
using Quillfen::Content::SessionScreens;
using Setting = GameSettings::Setting;

using Testing::Display::FRAME;

// Plays nothing: the sticks rest.
struct NobodyPlays final : Engine::InputSource {
    void Poll(Engine::InputState&, float) override {}
};

// Boots straight into the game scene, muted and with a fixed seed. The host is declared first
// because the game is built on it and has to be destroyed before it. The lookups search the scene
// afresh at each call and return null when something is absent, so tests check them before use.
struct GameBootFixture {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 3, .mute = true, .firstScene = "Game"}};

    void Run(float seconds) {
        // Adding up float steps can make the count differ by a tick from the exact quotient, so
        // tests leave some slack in their waits.
        for (float t = 0.0f; t < seconds; t += FRAME) game.Tick(FRAME);
    }
    // Each event gets a tick of its own, so a press and its release do not arrive in the same
    // frame. The down, move and up of one finger must share an `id`.
    void Send(Engine::InputEventType type, Engine::Vector2 at, int64_t id = 1) {
        Engine::InputEvent event;
        event.type = type;
        event.position = at;
        event.id = id;
        host.Headless().Push(event);
        game.Tick(FRAME);
    }
    Quillfen::PauseUIManager* Pause() {
        Engine::SceneObject* canvas = SessionScreens::SceneRoot(game.World(), "PauseCanvas");
        return canvas ? canvas->GetComponent<Quillfen::PauseUIManager>() : nullptr;
    }
    Engine::UiGroup* PlayView() {
        Engine::SceneObject* canvas = SessionScreens::SceneRoot(game.World(), "GameCanvas");
        Engine::SceneObject* view = canvas ? SessionScreens::FindBelow(*canvas, "PlayView") : nullptr;
        return view ? view->GetComponent<Engine::UiGroup>() : nullptr;
    }
    // The middle of the corner pause button, in window coordinates (y down).
    Engine::Vector2 PauseButtonCentre() {
        Engine::SceneObject* root = SessionScreens::SceneRoot(game.World(), "PauseCanvas");
        Engine::SceneObject* button = root ? SessionScreens::FindBelow(*root, "PauseButton") : nullptr;
        if (!button) return {};
        const auto* canvas = root->GetComponent<Engine::Canvas>();
        const Engine::Vector2 centre = button->GetComponent<Engine::RectLayout>()->Rect().Center();
        const Engine::Vector2 pixels = canvas->PixelSize();
        const Engine::Screen& screen = game.World().GetScreen();
        // The scale factor turns canvas units into canvas pixels, the ratio of sizes turns those
        // into window units, and y is flipped. With a scale of 2, 1600x900 canvas pixels and an
        // 800x450 window, a centre of (700, 400) becomes (700, 50).
        return {centre.x * canvas->ScaleFactor() * static_cast<float>(screen.width) / pixels.x,
                (pixels.y - centre.y * canvas->ScaleFactor()) * static_cast<float>(screen.height) / pixels.y};
    }
};

} // namespace

TEST(GameBootSettings, TheBootReadsTheSavedSettingsWarnsOnceAboutJunkAndTheDevicesFollow) {
    Testing::ScratchSettings scratch;
    std::filesystem::create_directories(scratch.folder);
    // The temporary stream closes at the end of this statement, so the reload sees the whole text.
    // Both must come before the boot, which picks up the settings as it is built.
    std::ofstream(scratch.File()) << "MasterVolume=30\nShakeStrength=loud\nLeftHandedSticks=1\n";
    Engine::SettingsStore::Reload();
    // Capturing starts before the boot, so a warning given during it is counted.
    Testing::LogCapture log;
    GameBootFixture boot;
    EXPECT_EQ(GameSettings::Get(Setting::MasterVolume), 30);
    EXPECT_FLOAT_EQ(General::Audio::AudioManager::MasterVolume(), 0.3f);
    // "loud" is no number, so the setting reads 100, while the valid lines around it still count.
    EXPECT_EQ(GameSettings::Get(Setting::ShakeStrength), 100);
    EXPECT_EQ(log.CountContaining("ShakeStrength"), 1);

    Engine::DeviceInput devices(boot.game.World().GetScreen());
    boot.game.AttachDevices(&devices);
    // Attaching alone hands over the saved value; nothing has been set since the boot.
    EXPECT_TRUE(devices.LeftHanded());
    GameSettings::Set(Setting::LeftHandedSticks, 0);
    EXPECT_FALSE(devices.LeftHanded()) << "a change applies at once";
    boot.game.AttachDevices(nullptr);
    // The devices last heard 0, so a change to 1 would show if they were still listening.
    GameSettings::Set(Setting::LeftHandedSticks, 1);
    EXPECT_FALSE(devices.LeftHanded()) << "detached devices hear no more";
}

TEST(GameBootSettings, AFingerOnThePauseButtonPausesWithoutStartingAStick) {
    Testing::ScratchSettings scratch;
    GameBootFixture boot;
    Engine::DeviceInput devices(boot.game.World().GetScreen());
    boot.game.AttachDevices(&devices);
    boot.game.SetInputSource(&devices);
    // Four seconds take the scene past its fade-in before anything is touched.
    boot.Run(4.0f);
    ASSERT_NE(boot.Pause(), nullptr);
    const Engine::Vector2 button = boot.PauseButtonCentre();
    const Engine::Screen& screen = boot.game.World().GetScreen();
    ASSERT_GT(button.x, static_cast<float>(screen.width) * 0.5f) << "on the aim stick's half";

    // Elsewhere on that half a finger takes the aim stick, so the button's finger would too.
    boot.Send(Engine::InputEventType::TouchDown, {button.x, static_cast<float>(screen.height) * 0.6f}, 7);
    EXPECT_TRUE(devices.TouchStick(Engine::Stick::Right).visible);
    // Finger 7 has to lift first, or the aim stick it holds would still be visible when the
    // button's finger is checked.
    boot.Send(Engine::InputEventType::TouchUp, {button.x, static_cast<float>(screen.height) * 0.6f}, 7);

    boot.Send(Engine::InputEventType::TouchDown, button);
    // A drag is tried as well as a press, since neither may bring up a stick.
    boot.Send(Engine::InputEventType::TouchMove, {button.x - 20.0f, button.y + 20.0f});
    EXPECT_FALSE(devices.TouchStick(Engine::Stick::Right).visible);
    EXPECT_FALSE(devices.TouchStick(Engine::Stick::Left).visible);
    boot.Send(Engine::InputEventType::TouchUp, button);
    EXPECT_TRUE(boot.Pause()->IsPaused());
    // `devices` is declared after the fixture and destroyed before it, so the game has to let go
    // of it here.
    boot.game.AttachDevices(nullptr);
}

TEST(GameBootSettings, ABotsGamePlaysOnWhenTheWindowLosesFocusAndAPlayersPauses) {
    for (const bool bot : {true, false}) {
        SCOPED_TRACE(bot ? "bot" : "player");
        Testing::ScratchSettings scratch;
        GameBootFixture boot;
        NobodyPlays nobody;
        // Both passes rest the same sticks; the wrapper around them is the only difference, so it
        // alone decides whether the loss of focus pauses.
        Quillfen::App::BotWindowInput botInWindow(nobody);
        // The two pointer types share only a base class, so one side is cast to give the
        // conditional a common type.
        boot.game.SetInputSource(bot ? static_cast<Engine::InputSource*>(&botInWindow) : &nobody);
        boot.Run(4.0f);
        ASSERT_NE(boot.Pause(), nullptr);
        boot.host.Headless().SetFocused(false);
        boot.Run(0.5f);
        EXPECT_EQ(boot.Pause()->IsPaused(), !bot);
    }
}

TEST(GameBootSettings, ThePausePanelHasTheScoreAndTheBannerMakeWayAndGivesThemBack) {
    Testing::ScratchSettings scratch;
    GameBootFixture boot;
    NobodyPlays nobody;
    boot.game.SetInputSource(&nobody);
    boot.Run(4.0f);
    ASSERT_NE(boot.PlayView(), nullptr);
    // The view has to be fully shown beforehand, or the zero below would prove nothing about the
    // pause.
    EXPECT_FLOAT_EQ(boot.PlayView()->Alpha(), 1.0f);
    boot.Pause()->Pause();
    // The half second gives the view time to reach its final alpha, which is then compared with
    // exactly 0 and, after resuming, exactly 1.
    boot.Run(0.5f);
    EXPECT_FLOAT_EQ(boot.PlayView()->Alpha(), 0.0f) << "nothing of the game runs through the panel";
    boot.Pause()->Resume();
    boot.Run(0.5f);
    EXPECT_FLOAT_EQ(boot.PlayView()->Alpha(), 1.0f);
}
