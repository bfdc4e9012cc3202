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

std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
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

} // namespace
