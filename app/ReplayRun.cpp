/*
 * Reads the replay file, refuses what this build would not play the same, plays the rest and turns
 * the result into an exit status. Headless play leaves the hooks at their defaults; play in a
 * window adds one hook that sleeps to the recorded pace and one that takes the screenshot. An
 * empty Played means a failure already told on the error stream, and gives status 1 without a
 * verdict.
 */
#include "app/ReplayRun.h"

#include "app/ReplayPlayback.h"
#include "app/RunReportFile.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Runtime.h"
#include "replay/ReplayPlayer.h"
#include "replay/format/ReplayFile.h"
#include "screens/Application.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace Quillfen::App {

namespace {

using Replay::ReplayFile;

// Passed to SdlHost::Create as its device factory. A failure is a null device with the reason in
// `error`, copied there because the device that reported it is destroyed on return.
std::unique_ptr<Engine::RenderDevice> MakeGlDevice(Engine::SdlWindow&, std::string& error) {
    auto device = std::make_unique<Engine::GlRenderDevice>();
    if (!device->IsReady()) {
        error = device->Error();
        return nullptr;
    }
    return device;
}

// The recorded pace: each frame shown for as long as it lasted.
std::optional<Played> PlayInWindow(const Options& options, const Replay::Replay& replay,
                                   std::ostream& errors) {
    Engine::SdlWindow::Settings window;
    // 0 means not given, and each side falls back to its default on its own.
    window.width = options.width ? options.width : window.width;
    window.height = options.height ? options.height : window.height;
    if (options.fullScreen) window.fullScreen = *options.fullScreen;
    window.vsync = false; // the frames keep the recorded pace instead
    std::string error;
    std::unique_ptr<Engine::SdlHost> host = Engine::SdlHost::Create(window, MakeGlDevice, error);
    if (!host) {
        errors << "quillfen: " << error << "\n";
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    double played = 0.0;
    const auto pace = [&](float delta) {
        // The due time grows by the recorded durations, not from the moment of waking, so the work
        // of a frame is taken out of its sleep: a 20 ms frame that took 5 ms sleeps for 15. When
        // it is already past, the sleep returns at once and later frames catch up.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delta));
        std::this_thread::sleep_until(due);
        played += static_cast<double>(delta);
        // The limit counts recorded time. With frames of 0.5 s and a limit of 2, play stops after
        // the fourth.
        return !options.secondsGiven || played < options.seconds;
    };
    // Starts as true, so that a run without a screenshot path does not count as failed.
    bool shot = true;
    const auto screenshot = [&] {
        if (options.screenshotPath.empty()) return;
        Engine::Image image;
        shot = host->GetRenderDevice().ReadPixels(image) && Engine::WritePng(options.screenshotPath, image);
        if (!shot) errors << "quillfen: could not write the screenshot '" << options.screenshotPath << "'\n";
    };
    Played result = PlayReplay(*host, replay, options.mute, {.afterFrame = pace, .atEnd = screenshot});
    if (!shot) return std::nullopt;
    return result;
}

} // namespace

int RunReplay(const Options& options, std::ostream& out, std::ostream& errors) {
    const ReplayFile::Decoded decoded = ReplayFile::Read(options.replayPath);
    const std::string named = "quillfen: the replay '" + options.replayPath + "' is not played: ";
    if (!decoded.replay) {
        errors << named << decoded.error << "\n";
        return 1;
    }
    // Refers into `decoded`, which has to live until play is over, since the playback does not own
    // its replay.
    const Replay::Replay& replay = *decoded.replay;
    if (const std::string why = WhyNotPlayed(replay.header); !why.empty()) {
        errors << named << why << "\n";
        return 1;
    }
    std::optional<Played> played;
    if (options.headless) {
        Engine::HeadlessHost host;
        // Muted whatever the options say. The default afterFrame neither sleeps nor stops.
        played = PlayReplay(host, replay, true, {});
    } else {
        played = PlayInWindow(options, replay, errors);
    }
    if (!played) return 1;
    out << ReplayVerdict(*played, replay.header) << "\n";
    // Written before the status is chosen, so a replay that differs still leaves its report. A
    // failed write gives 1, even for a verified replay.
    if (!options.reportPath.empty() && !WriteRunReport(options.reportPath, played->report, errors)) return 1;
    if (played->verified) return 0;
    // A window closed early is the viewer's choice, not a difference.
    if (!options.headless && !played->mismatch && played->frames < static_cast<int64_t>(replay.header.frames))
        return 0;
    return REPLAY_DIFFERS;
}

} // namespace Quillfen::App
