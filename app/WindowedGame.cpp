/*
 * Brings up the window, then alternates game sessions and replays in it until one of them ends the
 * run. One running total of game time is shared by both, so a time limit covers the whole stay in
 * the window. A session is destroyed before the replay it asked for starts, and a new one is built
 * afterwards. Failed writes turn the exit status to 1 without stopping the loop.
 */
#include "app/WindowedGame.h"

#include "app/RememberedWindow.h"
#include "app/ReplayWatching.h"
#include "app/ScreenCapture.h"
#include "app/WindowSession.h"
#include "content/GameBoot.h"
#include "procedural/sprites/GameIcon.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/log/Log.h"
#include "platform/time/RunTimings.h"

#include <optional>
#include <thread>

namespace Quillfen::App {

namespace {

// SDL scales the window's icon to what each desktop shows: one detailed size.
constexpr int WINDOW_ICON_SIZE = 128;

// Null means the device is not usable, with the reason left in error.
std::unique_ptr<Engine::RenderDevice> MakeGlDevice(Engine::SdlWindow&, std::string& error) {
    auto device = std::make_unique<Engine::GlRenderDevice>();
    if (!device->IsReady()) {
        error = device->Error();
        return nullptr;
    }
    // A desktop context is never lost: the texture can hold the atlas's only copy.
    device->KeepAtlasPixels(false);
    return device;
}

} // namespace

int RunWindowed(const Options& options, std::ostream& out, std::ostream& errors) {
    std::string error;
    // The sprites, glyphs and sound effects are made while the window and its context come up.
    std::thread makingLooks(&Content::GameBoot::MakeSharedLooksAndSounds);
    Engine::RunTimings::Phase makingHost("window_and_gl");
    std::unique_ptr<Engine::SdlHost> host =
        Engine::SdlHost::Create(RememberedWindow::Settings(options), MakeGlDevice, error);
    makingHost.End();
    // Joined before the host is checked: the early return would otherwise destroy a joinable
    // thread, which terminates the program.
    makingLooks.join();
    if (!host) {
        errors << "quillfen: " << error << "\n";
        return 1;
    }
    Engine::SdlWindow& window = host->Sdl();
    Engine::Log::Info("Window: OpenGL " + window.GlVersion());
    if (!window.SetIcon(Content::GameIcon::Paint(WINDOW_ICON_SIZE)))
        Engine::Log::Warning("The window keeps the desktop's own icon: SDL did not take the game's.");

    std::optional<ScreenCapture> capture;
    if (!options.captureDir.empty()) capture.emplace(options.captureDir, errors);
    double played = 0.0;
    // Adds the frame before comparing, so it must be called once a frame. With a limit of 20, the
    // frame that brings the total to 20 or more gets false.
    const auto withinTime = [&](float delta) {
        played += delta;
        return !options.secondsGiven || played < options.seconds;
    };

    int status = 0;
    bool onBoard = false;
    for (int session = 0;; ++session) {
        SessionEnd end;
        {
            // The inner block ends the session's life before WatchReplay starts, so its hooks are
            // withdrawn by then; end is declared outside to survive it.
            WindowSession run(*host, options, {.onBoard = onBoard, .first = session == 0});
            end = run.Play(capture, withinTime);
            if (!end.watch) Engine::RunTimings::ExitBegins();
            if (!run.Finish(!end.watch, out, errors)) status = 1;
        }
        if (!end.watch) break;
        bool shot = true;
        // When time runs out during a replay, no last session follows to write the screenshot, so
        // this callback does it.
        const auto atEnd = [&] {
            if (options.secondsGiven && played >= options.seconds) shot = WriteScreenshot(*host, options, errors);
        };
        const bool open = WatchReplay(*host, end.watch->path, options.mute, end.watch->demo, withinTime, atEnd);
        if (!shot) status = 1;
        if (!open || (options.secondsGiven && played >= options.seconds)) {
            Engine::RunTimings::ExitBegins();
            break;
        }
        // After a demo the next session starts from the scene in the options, after another replay
        // on the board.
        onBoard = !end.watch->demo;
    }
    // The phase lasts until the function returns, so it covers the saving below.
    const Engine::RunTimings::Phase saving("window_settings_save");
    RememberedWindow::Remember(window);
    return status;
}

} // namespace Quillfen::App
