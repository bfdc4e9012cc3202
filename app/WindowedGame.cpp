#include "app/WindowedGame.h"

#include "app/BotWindowInput.h"
#include "app/RememberedWindow.h"
#include "app/RunRecording.h"
#include "app/RunReportFile.h"
#include "app/ScreenCapture.h"
#include "app/StatsLine.h"
#include "app/WindowedGameSettings.h"
#include "bot/AttractMode.h"
#include "bot/SessionBot.h"
#include "content/GameScene.h"
#include "procedural/sprites/GameIcon.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/input/DeviceInput.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Runtime.h"
#include "platform/time/RunTimings.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace Quillfen::App {

namespace {

// SDL scales the window's icon to what each desktop shows: one detailed size.
constexpr int WINDOW_ICON_SIZE = 128;

// A stall (a dragged window, a breakpoint) must not become one huge frame.
constexpr float LONGEST_FRAME = 0.25f;

std::unique_ptr<Engine::RenderDevice> MakeGlDevice(Engine::SdlWindow&, std::string& error) {
    auto device = std::make_unique<Engine::GlRenderDevice>();
    if (!device->IsReady()) {
        error = device->Error();
        return nullptr;
    }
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
    makingLooks.join();
    if (!host) {
        errors << "quillfen: " << error << "\n";
        return 1;
    }
    Engine::SdlWindow& window = host->Sdl();
    Engine::Log::Info("Window: OpenGL " + window.GlVersion());
    if (!window.SetIcon(Content::GameIcon::Paint(WINDOW_ICON_SIZE)))
        Engine::Log::Warning("The window keeps the desktop's own icon: SDL did not take the game's.");

    Content::RecordedGame game(
        *host, {.seed = options.seed, .mute = options.mute, .firstScene = "", .gunLevel = options.gunLevel});
    WindowedGameSettings settings(
        window, [&window](bool on) { window.SetVsync(on); }, options.vsync);
    Engine::DeviceInput devices(game.World().GetScreen());
    game.AttachDevices(&devices);
    Content::SessionBot bot(game.World(), {.seed = options.seed,
                                           .arenaHalfSize = Content::GameScene::HALF_SIZE - 1.0f,
                                           .games = options.games,
                                           .giveUpSeconds = static_cast<float>(options.giveUpSeconds)});
    BotWindowInput unfocusedBot(bot);
    Content::AttractMode attract(
        game.World(), options.bot ? static_cast<Engine::InputSource&>(unfocusedBot) : devices, options.seed);
    Replay::GameRecorder recorder(game.World(), attract, RecordingSettings(options));
    game.SetInputSource(&recorder);
    game.World().Scenes().LoadFirstScene(options.scene);

    std::optional<ScreenCapture> capture;
    if (!options.captureDir.empty()) capture.emplace(options.captureDir, errors);

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double played = 0.0;
    for (;;) {
        const Clock::time_point now = Clock::now();
        const float measured = std::min(std::chrono::duration<float>(now - last).count(), LONGEST_FRAME);
        last = now;
        const float delta = options.frameDtGiven ? options.frameDt : measured;
        if (!game.Tick(delta) || General::Application::IsQuitting()) break;
        settings.AfterFrame();
        if (capture) capture->AfterFrame(game.World(), host->GetRenderDevice(), delta);
        played += delta;
        window.SetCursorVisible(options.bot || devices.CursorVisible());
        if (options.secondsGiven && played >= options.seconds) break;
        if (window.IsMinimized())
            window.WaitForEvents(100);
        else
            window.CapFrameRate();
    }
    Engine::RunTimings::ExitBegins();

    recorder.Finish();
    int status = 0;
    if (!recorder.RecordError().empty()) {
        errors << "quillfen: " << recorder.RecordError() << "\n";
        status = 1;
    }
    if (!options.screenshotPath.empty()) {
        Engine::Image shot;
        if (!host->GetRenderDevice().ReadPixels(shot) || !Engine::WritePng(options.screenshotPath, shot)) {
            errors << "quillfen: could not write the screenshot '" << options.screenshotPath << "'\n";
            status = 1;
        }
    }
    if (options.stats) out << StatsLine(game.Loop().Statistics()) << "\n";
    Content::RunReport report = game.Report();
    report.scoreFinal = recorder.LastScore();
    if (!options.reportPath.empty() && !WriteRunReport(options.reportPath, report, errors)) status = 1;
    game.AttachDevices(nullptr);
    const Engine::RunTimings::Phase saving("window_settings_save");
    RememberedWindow::Remember(window);
    return status;
}

} // namespace Quillfen::App
