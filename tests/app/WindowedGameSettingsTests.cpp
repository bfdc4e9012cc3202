/*
 * Checks the link between the stored game settings, the window's full-screen state and the vsync
 * switch. A setting changed through GameSettings::Set reaches the window or the vsync callback
 * during the call, while a change in the window comes back to the settings only when AfterFrame
 * runs. The settings are reached through static calls, so each test starts with a ScratchSettings,
 * declared before the link.
 */
#include "app/WindowedGameSettings.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "screens/GameSettings.h"
#include "screens/ScratchSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quillfen::GameSettings;
using Quillfen::App::WindowedGameSettings;
using Setting = GameSettings::Setting;

// A window whose full-screen the desktop refuses.
struct StubbornWindow final : Engine::Window {
    // No method writes to this, so the window reports the same state whatever it is asked for.
    Engine::Screen screen;
    bool PumpEvents(Engine::InputEvents&) override { return true; }
    const Engine::Screen& GetScreen() const override { return screen; }
    void SetFullScreen(bool) override {}
    void Present() override {}
};

} // namespace

TEST(WindowedGameSettings, FullScreenFromTheSettingsAndFromTheKeysStayInStepAndAreSaved) {
    Testing::ScratchSettings scratch;
    Engine::HeadlessWindow window;
    // The empty second argument means there is no vsync callback to tell; the last one says
    // whether vsync may be switched on at all.
    WindowedGameSettings link(window, {}, true);

    GameSettings::Set(Setting::FullScreen, 1);
    EXPECT_TRUE(window.GetScreen().fullScreen) << "at once";
    link.AfterFrame();
    EXPECT_TRUE(GameSettings::IsOn(Setting::FullScreen));

    // This goes past the settings, so they keep the old value until AfterFrame compares them with
    // the window.
    window.SetFullScreen(false); // Alt+Enter or F11, inside the window's pump
    link.AfterFrame();
    EXPECT_FALSE(GameSettings::IsOn(Setting::FullScreen));
    scratch.Restart();
    EXPECT_FALSE(GameSettings::IsOn(Setting::FullScreen)) << "the toggle survives a restart";
}

TEST(WindowedGameSettings, AFullScreenTheDesktopRefusedGoesBackToTheSetting) {
    Testing::ScratchSettings scratch;
    StubbornWindow window;
    WindowedGameSettings link(window, {}, true);
    GameSettings::Set(Setting::FullScreen, 1);
    // The request was ignored without an error, so the link can learn of it only by looking at the
    // window afterwards.
    link.AfterFrame();
    EXPECT_FALSE(GameSettings::IsOn(Setting::FullScreen)) << "the settings screen shows what the window is";
}

TEST(WindowedGameSettings, AWindowStartedFullScreenByTheCommandLineLeavesTheSettingAlone) {
    Testing::ScratchSettings scratch;
    Engine::HeadlessWindow window;
    window.SetFullScreen(true);
    // The window is full-screen before the link exists, so that state has to count as the starting
    // point and not as a toggle to save.
    WindowedGameSettings link(window, {}, true);
    link.AfterFrame();
    EXPECT_FALSE(GameSettings::IsOn(Setting::FullScreen));
}

TEST(WindowedGameSettings, VsyncFollowsTheSettingUnlessTheCommandLineTurnedItOff) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "vsync allowed" : "--vsync off");
        Testing::ScratchSettings scratch;
        Engine::HeadlessWindow window;
        // Declared before the link, whose callback holds a reference to it.
        std::vector<bool> switched;
        WindowedGameSettings link(
            window, [&switched](bool on) { switched.push_back(on); }, allowed);
        GameSettings::Set(Setting::Vsync, 0);
        GameSettings::Set(Setting::Vsync, 1);
        GameSettings::Set(Setting::MasterVolume, 50);
        // Three calls for two vsync changes: the first comes from building the link. With vsync
        // allowed the list is true, false, true; with it off, three times false. The master volume
        // adds no call.
        EXPECT_EQ(switched, (std::vector<bool>{allowed, false, allowed}));
    }
}
