/*
 * Plays a replay on a host that is already running, with hooks that connect the viewer's input to
 * the pace. After each frame, pace asks the viewer whether to leave and how fast to go, then
 * sleeps until the next frame is due. The caller learns only whether the window is still open, so
 * a refused file also returns true.
 */
#include "app/ReplayWatching.h"

#include "app/ReplayPlayback.h"
#include "app/ReplayViewerInput.h"
#include "app/WatchHint.h"
#include "bot/AttractMode.h"
#include "platform/log/Log.h"
#include "replay/format/ReplayFile.h"
#include "screens/Application.h"

#include <chrono>
#include <thread>

namespace Quillfen::App {

namespace {

using Clock = std::chrono::steady_clock;

// Behind by more than this (a slow frame, a dragged window), the pace starts again from now.
constexpr std::chrono::milliseconds MOST_BEHIND{250};

} // namespace

bool WatchReplay(Engine::Host& host, const std::string& path, bool mute, bool demo,
                 const std::function<bool(float)>& afterFrame, const std::function<void()>& atEnd) {
    const Replay::ReplayFile::Decoded decoded = Replay::ReplayFile::Read(path);
    const std::string why = decoded.replay ? WhyNotPlayed(decoded.replay->header) : decoded.error;
    if (!why.empty()) {
        Engine::Log::Warning("The replay '" + path + "' is not played: " + why);
        return true;
    }
    ReplayViewerInput viewer(demo);
    Clock::time_point due = Clock::now();
    double shown = 0.0;
    const auto pace = [&](float delta) {
        // Tested before anything else, so leaving neither sleeps nor calls afterFrame again.
        if (viewer.Left() || !afterFrame(delta)) return false;
        // Counts recorded seconds, which the playing speed does not change.
        shown += static_cast<double>(delta);
        if (demo && shown >= static_cast<double>(Content::AttractMode::LONGEST_DEMO_SECONDS)) return false;
        // At speed 4 a frame of 20 ms moves the due time by only 5 ms.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delta / viewer.Speed()));
        const Clock::time_point now = Clock::now();
        // When 300 ms behind, the lost time is dropped. When 100 ms behind, it is kept, and the
        // next frames run without sleep until they catch up.
        if (now - due > MOST_BEHIND) due = now;
        std::this_thread::sleep_until(due);
        return true;
    };
    const Played played = PlayReplay(host, *decoded.replay, mute, {.afterFrame = pace,
                                                 .atEnd = atEnd,
                                                 .viewer = &viewer,
                                                 .atStart = [demo](Engine::Runtime& world) { AddWatchHint(world, demo); }});
    // The recorded player may have left by the menu's exit: that ends the replay, not the game.
    if (!played.windowClosed) General::Application::ClearQuit();
    return !played.windowClosed;
}

} // namespace Quillfen::App
