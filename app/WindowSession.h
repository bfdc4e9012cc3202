#pragma once

#include "app/BotWindowInput.h"
#include "app/CommandLine.h"
#include "app/ScreenCapture.h"
#include "app/WindowedGameSettings.h"
#include "bot/AttractMode.h"
#include "bot/SessionBot.h"
#include "platform/input/DeviceInput.h"
#include "replay/BoardReplays.h"
#include "replay/GameRecorder.h"
#include "report/RecordedGame.h"

#include <functional>
#include <optional>
#include <ostream>

namespace Engine {
class Host;
class SdlHost;
} // namespace Engine

namespace Quillfen::App {

// The window's picture for --screenshot, when it asks for one; false when it could not be written.
bool WriteScreenshot(Engine::Host& host, const Options& options, std::ostream& errors);

// How a window's run ended: closed (or out of time), or left to watch a replay.
struct SessionEnd {
    std::optional<Replay::BoardReplays::Request> watch;
};

// One run of the game in the window, from its boot until the window closes,
// the time is up or the board (or the attract mode) asks for a replay: the
// world is booted anew after the replay, so a run is always one replay's worth
// from its start. A run that follows a replay watched from the board opens on
// the board.
class WindowSession {
public:
    struct Start {
        bool onBoard = false;
        // Only the window's first run writes --record.
        bool first = true;
    };

    WindowSession(Engine::SdlHost& host, const Options& options, Start start);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Plays frames while withinTime, given each frame's duration, says so.
    SessionEnd Play(std::optional<ScreenCapture>& capture, const std::function<bool(float)>& withinTime);
    // Ends the recording and writes the run report; the window's last run
    // also writes the screenshot and the statistics. False when any failed.
    bool Finish(bool last, std::ostream& out, std::ostream& errors);

private:
    Engine::SdlHost& _host;
    const Options& _options;
    Content::RecordedGame _game;
    WindowedGameSettings _settings;
    Engine::DeviceInput _devices;
    Content::SessionBot _bot;
    BotWindowInput _unfocusedBot;
    Replay::BoardReplays _replays;
    Content::AttractMode _attract;
    Replay::GameRecorder _recorder;
};

} // namespace Quillfen::App
