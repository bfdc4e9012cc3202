// What the player sees in the terminal when the desktop lacks something the
// window or the sound needs: one line that says what and what to do, and
// nothing that runs on unseen.

#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Testing::Game;
using Testing::RunCommand;
using Testing::ScratchFolder;

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// SDL then falls back to a driver that shows nothing; the game must not play on in it.
// (The timeout only keeps a failing run from holding up the suite.)
TEST(GameExecutable, WithoutADisplayItStopsAndPointsToHeadless) {
    const auto data = ScratchFolder("quillfen-no-display");
    const auto result = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 " + Game() +
                                   " --mute --data-dir " + data.string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("No display to open a window on"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
    std::filesystem::remove_all(data);
}

// An ALSA without a configuration finds no device and says so in lines of its own.
TEST(GameExecutable, WithoutASoundDeviceOnlyTheGamesOneWarningIsPrinted) {
    const auto data = ScratchFolder("quillfen-no-sound");
    const auto result = RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
                                   (data / "no-such.conf").string() + " timeout 120 " + Game() +
                                   " --seconds 0.2 --data-dir " + data.string());
    std::filesystem::remove_all(data);
    if (result.exitCode == 1 && result.output.find("--headless") != std::string::npos)
        GTEST_SKIP() << "no window here: " << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Occurrences(result.output, "No sound device"), 1u) << result.output;
    EXPECT_EQ(result.output.find("ALSA lib"), std::string::npos) << result.output;
}

} // namespace
