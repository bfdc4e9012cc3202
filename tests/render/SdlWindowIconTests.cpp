#include "procedural/sprites/GameIcon.h"
#include "platform/backend/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The window wears the game's own icon. A child process opens the window on
// SDL's offscreen driver (the video driver is fixed once per process).

namespace {

[[noreturn]] void OpenWithIcons() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Engine::SdlWindow> window = Engine::SdlWindow::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        std::exit(2);
    }
    const bool painted = window->SetIcon(Quillfen::Content::GameIcon::Paint(128));
    const bool empty = window->SetIcon(Engine::Image{});
    std::fprintf(stderr, "painted %d empty %d\n", painted ? 1 : 0, empty ? 1 : 0);
    window.reset();
    std::exit(0);
}

TEST(SdlWindowIcon, TakesTheGamesIconAndRefusesAnEmptyPicture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithIcons(), ::testing::ExitedWithCode(0), "painted 1 empty 0");
}

} // namespace
