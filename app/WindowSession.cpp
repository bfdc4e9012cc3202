/*
 * Plays one session of the game in a window that already exists. Input runs through a chain: the
 * devices or the bot feed the attract mode, the recorder wraps that, and the game reads the
 * recorder. The constructor builds the chain and loads the first scene, Play runs frames until the
 * run ends or a replay is asked for, and Finish closes the recording before it writes the outputs.
 * The destructor takes back what the constructor lent to code outside the session. The host and
 * the options are held by reference and have to outlive it.
 */
#include "app/WindowSession.h"

#include "app/RunRecording.h"
#include "app/RunReportFile.h"
#include "app/StatsLine.h"
#include "content/GameScene.h"
#include "content/MainMenuScene.h"
#include "core/Constants.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "screens/Application.h"
#include "screens/EntryReplays.h"
#include "screens/MainMenuUIManager.h"

#include <algorithm>
#include <chrono>

namespace Quillfen::App {

namespace {

// A stall (a dragged window, a breakpoint) must not become one huge frame.
constexpr float LONGEST_FRAME = 0.25f;

// The options name the same path for later sessions of the window too, so one that kept it would
// record to the first one's file.
Replay::GameRecorder::Settings SessionRecording(const Options& options, WindowSession::Start start) {
    Replay::GameRecorder::Settings settings = RecordingSettings(options);
    if (start.onBoard) settings.start.firstScene = Replay::ReplayHeader::FirstScene::Board;
    if (!start.first) settings.recordPath.clear();
    return settings;
}

// An empty name stands for having nowhere to keep replays, so the data path is built only when
// there is a persistent one.
std::string ReplaysFolder() {
    return Engine::DataFolder::PersistentPath().empty() ? std::string() : Constants::DATA_PATH();
}

} // namespace

// No path asked for counts as success, which lets callers take false as a real failure. Reading
// the pixels and writing the PNG share one message.
bool WriteScreenshot(Engine::Host& host, const Options& options, std::ostream& errors) {
    if (options.screenshotPath.empty()) return true;
    Engine::Image shot;
    if (host.GetRenderDevice().ReadPixels(shot) && Engine::WritePng(options.screenshotPath, shot)) return true;
    errors << "quillfen: could not write the screenshot '" << options.screenshotPath << "'\n";
    return false;
}

// Members are built in the order the header declares them, and the order matters: the devices, the
// bot, the attract mode and the recorder take the world of _game, _unfocusedBot wraps _bot, and
// the attract mode's callback uses _replays.
WindowSession::WindowSession(Engine::SdlHost& host, const Options& options, Start start)
    : _host(host), _options(options),
      _game(host, {.seed = options.seed, .mute = options.mute, .firstScene = "", .gunLevel = options.gunLevel}),
      _settings(
          host.Sdl(), [&host](bool on) { host.Sdl().SetVsync(on); }, options.vsync),
      _devices(_game.World().GetScreen()),
      _bot(_game.World(), {.seed = options.seed,
                           .arenaHalfSize = Content::GameScene::HALF_SIZE - 1.0f,
                           .games = options.games,
                           .giveUpSeconds = static_cast<float>(options.giveUpSeconds)}),
      _unfocusedBot(_bot), _replays(ReplaysFolder()),
      _attract(_game.World(), options.bot ? static_cast<Engine::InputSource&>(_unfocusedBot) : _devices,
               options.seed, [this] { return _replays.WatchBestAsDemo(); }),
      _recorder(_game.World(), _attract, SessionRecording(options, start)) {
    _game.AttachDevices(&_devices);
    _game.SetInputSource(&_recorder);
    EntryReplays::Serve(&_replays);
    // The replay service and the board flag are in place before the first scene loads. On the
    // board the main menu is loaded whatever scene the options name.
    MainMenuUIManager::OpenNextOnBoard(start.onBoard);
    _game.World().Scenes().LoadFirstScene(start.onBoard ? Content::MainMenuScene::NAME : options.scene);
}

// This body runs before the members are destroyed, so the pointers to _replays and _devices are
// withdrawn while both still exist.
WindowSession::~WindowSession() {
    MainMenuUIManager::OpenNextOnBoard(false);
    EntryReplays::Serve(nullptr);
    _game.AttachDevices(nullptr);
}

// An empty result ends the window's run; a filled one sends the caller to a replay. Time is
// checked before the request, so one made in the frame that uses up the time is not taken.
SessionEnd WindowSession::Play(std::optional<ScreenCapture>& capture,
                               const std::function<bool(float)>& withinTime) {
    Engine::SdlWindow& window = _host.Sdl();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (;;) {
        const Clock::time_point now = Clock::now();
        // A stall of 3 seconds counts as 0.25, while a frame of 0.016 passes unchanged.
        const float measured = std::min(std::chrono::duration<float>(now - last).count(), LONGEST_FRAME);
        last = now;
        // A given frame time is used unclamped. Capture and withinTime get this same delta, so the
        // time limit counts game time, not the clock's.
        const float delta = _options.frameDtGiven ? _options.frameDt : measured;
        if (!_game.Tick(delta) || General::Application::IsQuitting()) return {};
        _settings.AfterFrame();
        if (capture) capture->AfterFrame(_game.World(), _host.GetRenderDevice(), delta);
        window.SetCursorVisible(_options.bot || _devices.CursorVisible());
        if (!withinTime(delta)) return {};
        if (std::optional<Replay::BoardReplays::Request> watch = _replays.TakeRequest()) return {watch};
        if (window.IsMinimized())
            window.WaitForEvents(100);
        else
            window.CapFrameRate();
    }
}

// A failed step clears the result but does not stop the later ones, so a recording that could not
// be written still leaves a run report.
bool WindowSession::Finish(bool last, std::ostream& out, std::ostream& errors) {
    // Comes first because the error and the last score are read from the recorder once it has
    // finished.
    _recorder.Finish();
    bool fine = true;
    if (!_recorder.RecordError().empty()) {
        errors << "quillfen: " << _recorder.RecordError() << "\n";
        fine = false;
    }
    if (last && !WriteScreenshot(_host, _options, errors)) fine = false;
    if (last && _options.stats) out << StatsLine(_game.Loop().Statistics()) << "\n";
    Content::RunReport report = _game.Report();
    report.scoreFinal = _recorder.LastScore();
    if (!_options.reportPath.empty() && !WriteRunReport(_options.reportPath, report, errors)) fine = false;
    return fine;
}

} // namespace Quillfen::App
