#pragma once

#include "app/CommandLine.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace Quillfen::App {

// Where the player left the window, kept in the settings store from one run
// to the next beside the game's own keys: its size, its place and whether it
// was full-screen.
class RememberedWindow {
public:
    // The window to open: as it was left, then as the command line says. A
    // size no window can take (a hand edit) gives the default size, with one
    // warning, instead of a window that never opens.
    static Engine::SdlWindow::Settings Settings(const Options& options);
    static void Remember(Engine::SdlWindow& window);
};

} // namespace Quillfen::App
