// The game in a browser page: the page's address is the command line, and the
// browser's frame callback drives one GameLoop tick per frame.

#include "app/CommandLine.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayViewerInput.h"
#include "app/RunRecording.h"
#include "app/StatsLine.h"
#include "app/WatchHint.h"
#include "app/web/ButtonOnScreen.h"
#include "app/web/PageText.h"
#include "app/web/UrlArguments.h"
#include "app/web/WebMusic.h"
#include "bot/AttractMode.h"
#include "bot/SessionBot.h"
#include "content/AssetLocator.h"
#include "content/GameScene.h"
#include "content/MainMenuScene.h"
#include "content/assets/TuningAssets.h"
#include "content/canvases/SessionScreens.h"
#include "core/Constants.h"
#include "highscores/ScoreBoardPrinter.h"
#include "platform/assets/AssetObject.h"
#include "platform/backend/web/WebFrameClock.h"
#include "platform/backend/web/WebHost.h"
#include "platform/input/DeviceInput.h"
#include "platform/log/Log.h"
#include "platform/render/RenderScaleGovernor.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "procedural/sound/SoundLibrary.h"
#include "replay/BoardReplays.h"
#include "replay/GameRecorder.h"
#include "replay/format/ReplayFile.h"
#include "report/RecordedGame.h"
#include "report/RunReport.h"
#include "screens/Application.h"
#include "screens/EntryReplays.h"
#include "screens/GameSettings.h"
#include "screens/MainMenuUIManager.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Quillfen::App::CommandLine;
using Quillfen::App::Options;

// Where the page's data file puts the tuning assets.
constexpr const char* PAGE_ASSETS = "/assets";

// JavaScript inside: clang-format would take it for C++.
// clang-format off
EM_JS(char*, PageQuery, (), {
    var query = location.search || "";
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// What the page (and a test driving it) can read: frames drawn, the game time
// they covered, the time of the first, whether the run has ended, and why it
// stopped if it failed.
EM_JS(void, TellPageFrame, (double frames, double gameTime), {
    var page = Module.quillfenPage;
    page.frames = frames;
    page.gameTime = gameTime;
    if (frames === 1) {
        page.firstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
});
EM_JS(void, TellPageCraft, (double x, double y, double angle), {
    Module.quillfenPage.craft = {x: x, y: y, angle: angle};
});
EM_JS(void, TellPageRenderScale, (double scale, int height, double pixelRatio), {
    Module.quillfenPage.renderScale = scale;
    Module.quillfenPage.renderHeight = height;
    Module.quillfenPage.pixelRatio = pixelRatio;
});
EM_JS(double, PixelRatioCap, (), { return Math.min((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1, 2); });
// The canvas's pixels follow at once: SDL sizes it again on a resize.
EM_JS(void, SetCanvasPixelRatio, (double ratio), {
    if (Module.quillfenPixelRatioCap === ratio) return;
    Module.quillfenPixelRatioCap = ratio;
    window.dispatchEvent(new Event('resize'));
});
EM_JS(void, TellPageReport, (const char* json), { Module.quillfenPage.report = JSON.parse(UTF8ToString(json)); });
EM_JS(void, TellPageNoCraft, (), { Module.quillfenPage.craft = null; });
// The screen shown ("menu", "game", ...) and whether the menu's demo plays it.
EM_JS(void, TellPageScreen, (const char* screen, bool demo), {
    Module.quillfenPage.screen = UTF8ToString(screen);
    Module.quillfenPage.demo = demo;
});
// A button's box in CSS pixels of the page, from the window's screen units.
EM_JS(void, TellPageButton, (double x, double y, double width, double height, double screenWidth,
                             double screenHeight), {
    var toX = innerWidth / screenWidth, toY = innerHeight / screenHeight;
    Module.quillfenPage.button = {x: x * toX, y: y * toY, width: width * toX, height: height * toY};
});
EM_JS(void, TellPageSticks, (bool leftShown, double leftX, double leftY, double leftRadius, bool rightShown,
                             double rightX, double rightY, double rightRadius), {
    var stick = function(shown, x, y, radius) { return shown ? {x: x, y: y, radius: radius} : null; };
    Module.quillfenPage.sticks = [stick(leftShown, leftX, leftY, leftRadius), stick(rightShown, rightX, rightY, rightRadius)];
});
// When start-up reached `step`, in the page's milliseconds (for the start-up measurements).
EM_JS(void, TellPageStartup, (const char* step), {
    var page = Module.quillfenPage;
    page.startup = page.startup || {};
    page.startup[UTF8ToString(step)] = performance.now();
});
EM_JS(void, TellPageEnded, (), {
    Module.quillfenPage.endedAt = performance.now();
    Module.quillfenPage.ended = true;
});
// Words the page was asked for (?help, ?version), shown on it.
EM_JS(void, TellPageText, (const char* text), {
    Module.quillfenPage.text = UTF8ToString(text);
    if (Module.onText) Module.onText(Module.quillfenPage.text);
});
EM_JS(void, TellPageFailed, (const char* message), {
    Module.quillfenPage.failed = UTF8ToString(message);
    if (Module.onFailure) Module.onFailure(Module.quillfenPage.failed);
});
// A replay played to its end: what the desktop's --replay says, for the page and its tests.
EM_JS(void, TellPageReplay, (const char* verdict, bool verified, double frames, int score), {
    Module.quillfenPage.replay = {verdict: UTF8ToString(verdict), verified: verified, frames: frames, score: score};
});
EM_JS(void, TellPageWatching, (const char* name, bool demo), {
    Module.quillfenPage.watching = name ? {name: UTF8ToString(name), demo: demo} : null;
});
// The run's replay so far, for a test to take out of the page.
EM_JS(void, TellPageRecording, (const char* bytes, int size), {
    Module.quillfenPage.recording = HEAPU8.slice(bytes, bytes + size);
});
// Why the replay the address names could not be fetched (WebPage.js); empty when it was.
EM_JS(char*, AddressReplayError, (), {
    var error = Module.quillfenAddressReplay ? Module.quillfenAddressReplay.error : "";
    var size = lengthBytesUTF8(error) + 1;
    var text = _malloc(size);
    stringToUTF8(error, text, size);
    return text;
});
// clang-format on

// Where WebPage.js puts the replay the address names (?replay=URL), fetched before main().
constexpr const char* ADDRESS_REPLAY = "/tmp/quillfen-address.qfr";
// The most recorded frames a browser frame plays, so a slow page falls behind rather than stalls.
constexpr int MOST_FRAMES_A_TICK = 8;

// One run of the game on the page, from its boot until the board or the menu's
// attract mode asks for a replay, as the desktop's window session: the run is
// booted anew after the replay, so that each is one replay's worth from its start.
struct WebSession {
    Quillfen::Content::RecordedGame game;
    Engine::DeviceInput devices;
    Quillfen::Content::SessionBot bot;
    Quillfen::Replay::BoardReplays replays;
    Quillfen::Content::AttractMode attract;
    Quillfen::Replay::GameRecorder recorder;

    WebSession(Engine::WebHost& host, const Options& options, bool onBoard);
    ~WebSession();
};

Quillfen::Replay::GameRecorder::Settings PageRecording(const Options& options, bool onBoard) {
    Quillfen::Replay::GameRecorder::Settings settings = Quillfen::App::RecordingSettings(options);
    if (onBoard) settings.start.firstScene = Quillfen::Replay::ReplayHeader::FirstScene::Board;
    settings.recordPath.clear(); // a page writes no files for the player
    return settings;
}

std::string ReplaysFolder() {
    return Engine::DataFolder::PersistentPath().empty() ? std::string() : Quillfen::Constants::DATA_PATH();
}

WebSession::WebSession(Engine::WebHost& host, const Options& options, bool onBoard)
    : game(host,
           {.seed = options.seed, .mute = options.mute, .firstScene = "", .gunLevel = options.gunLevel}),
      devices(game.World().GetScreen()),
      bot(game.World(), {.seed = options.seed,
                         .arenaHalfSize = Quillfen::Content::GameScene::HALF_SIZE - 1.0f,
                         .games = options.games,
                         .giveUpSeconds = static_cast<float>(options.giveUpSeconds)}),
      replays(ReplaysFolder()),
      attract(game.World(), options.bot ? static_cast<Engine::InputSource&>(bot) : devices, options.seed,
              [this] { return replays.WatchBestAsDemo(); }),
      recorder(game.World(), attract, PageRecording(options, onBoard)) {
    game.AttachDevices(&devices);
    game.SetInputSource(&recorder);
    Quillfen::EntryReplays::Serve(&replays);
    Quillfen::MainMenuUIManager::OpenNextOnBoard(onBoard);
    game.World().Scenes().LoadFirstScene(onBoard ? Quillfen::Content::MainMenuScene::NAME : options.scene);
}

WebSession::~WebSession() {
    Quillfen::MainMenuUIManager::OpenNextOnBoard(false);
    Quillfen::EntryReplays::Serve(nullptr);
    game.AttachDevices(nullptr);
}

// A replay watched on the page: from the board, as the menu's demo, or the one the address names.
struct WebWatch {
    std::string name;
    Quillfen::Replay::Replay replay;
    bool demo = false;
    bool fromAddress = false;
    Quillfen::App::ReplayViewerInput viewer;
    std::unique_ptr<Quillfen::App::ReplayPlayback> playback;
    // The browser's time not yet played, sped up while the viewer holds the fast key.
    double owed = 0.0;
    double shown = 0.0;
    bool ended = false;

    WebWatch(std::string name, Quillfen::Replay::Replay replay, bool demo, bool fromAddress)
        : name(std::move(name)), replay(std::move(replay)), demo(demo), fromAddress(fromAddress),
          viewer(demo) {}
};

struct WebRun {
    Options options;
    std::unique_ptr<Engine::WebHost> host;
    // One of the two plays at a time.
    std::unique_ptr<WebSession> session;
    std::unique_ptr<WebWatch> watch;
    std::unique_ptr<Quillfen::App::WebMusic> music;
    Engine::WebFrameClock clock;
    // The canvas's device pixels a CSS pixel, at most (pixel-ratio.js).
    float pixelRatioCap = 2.0f;
    Engine::RenderScaleGovernor renderScale;
    float renderScaleTold = 0.0f;
    bool report = false;
    bool craftShown = false;
    bool ended = false;
    Quillfen::Content::SessionScreens::Screen screen = Quillfen::Content::SessionScreens::Screen::Other;
    bool demo = false;
    bool screenTold = false;
    double played = 0.0;
    double frames = 0.0;
};

// Lives as long as the page: the browser ends it, never main().
WebRun* run = nullptr;

void Fail(const std::string& message) {
    std::cerr << "quillfen: " << message << "\n";
    TellPageFailed(message.c_str());
}

Engine::Runtime& World() { return run->watch ? run->watch->playback->World() : run->session->game.World(); }

Quillfen::Content::RunReport Report() {
    return run->watch ? run->watch->playback->Result().report : run->session->game.Report();
}

void End() {
    run->ended = true;
    emscripten_cancel_main_loop();
    if (run->options.stats && run->session)
        std::cout << Quillfen::App::StatsLine(run->session->game.Loop().Statistics()) << "\n";
    if (run->report) Report().WriteJson(std::cout);
    std::cout.flush();
    TellPageEnded();
}

void TellPageWhatIsShown() {
    using Quillfen::Content::SessionScreens;
    if (const Engine::SceneObject* craft = Quillfen::Content::GameScene::FindCraft(World())) {
        const Engine::Vector2 position = craft->GetTransform().Position();
        TellPageCraft(position.x, position.y, craft->GetTransform().Angle());
        run->craftShown = true;
    } else if (run->craftShown) {
        TellPageNoCraft();
        run->craftShown = false;
    }
    const SessionScreens::Screen screen = SessionScreens::Read(World());
    const bool demo = run->watch ? run->watch->demo : run->session->attract.InDemo();
    if (run->screenTold && screen == run->screen && demo == run->demo) return;
    run->screen = screen;
    run->demo = demo;
    run->screenTold = true;
    TellPageScreen(SessionScreens::Name(screen), demo);
}

// The render size for this frame, from the player's quality setting and how
// long the frames take. Down from the top, the scene renders at a shrinking
// share of the canvas's height, down to half; then, where the canvas has more
// than one device pixel a CSS pixel (a phone), the canvas itself comes down
// toward one. A GPU seldom needs the second stage; a software renderer, whose
// every pixel of the canvas costs, does.
void FollowRenderQuality(float frameSeconds) {
    using Engine::RenderScaleGovernor;
    using Quillfen::GameSettings;
    run->renderScale.SetQuality(
        static_cast<Engine::RenderQuality>(GameSettings::Get(GameSettings::Setting::RenderQuality)));
    const float scale = run->renderScale.Update(frameSeconds);
    const float sceneShare = std::max(scale, RenderScaleGovernor::FLOOR);
    const float cap = run->pixelRatioCap;
    const float pixelRatio =
        cap <= 1.0f ? cap : std::max(1.0f, cap * std::min(1.0f, scale / RenderScaleGovernor::FLOOR));
    SetCanvasPixelRatio(pixelRatio);
    const int drawableHeight = run->host->GetWindow().GetScreen().drawableHeight;
    const int height =
        sceneShare >= RenderScaleGovernor::CEILING
            ? 0
            : std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableHeight) * sceneShare)));
    Engine::RenderWorld::Of(World()).SetRenderHeight(height);
    if (scale == run->renderScaleTold) return;
    run->renderScaleTold = scale;
    TellPageRenderScale(scale, height, pixelRatio);
}

// A replay that cannot be played says why, as the desktop's --replay does; empty when it plays.
std::string WhyNotWatched(const Quillfen::Replay::ReplayFile::Decoded& decoded) {
    return decoded.replay ? Quillfen::App::WhyNotPlayed(decoded.replay->header) : decoded.error;
}

void StartWatching(std::string name, Quillfen::Replay::Replay replay, bool demo, bool fromAddress) {
    run->session.reset();
    run->watch = std::make_unique<WebWatch>(std::move(name), std::move(replay), demo, fromAddress);
    WebWatch& watch = *run->watch;
    watch.playback = std::make_unique<Quillfen::App::ReplayPlayback>(*run->host, watch.replay,
                                                                     run->options.mute, &watch.viewer);
    Quillfen::App::AddWatchHint(watch.playback->World(), demo);
    run->screenTold = false;
    TellPageWatching(watch.name.c_str(), demo);
}

// The board's or the attract mode's request: the file in the saved data, played in place of the run.
void WatchRequested(const Quillfen::Replay::BoardReplays::Request& request) {
    Quillfen::Replay::ReplayFile::Decoded decoded = Quillfen::Replay::ReplayFile::Read(request.path);
    if (const std::string why = WhyNotWatched(decoded); !why.empty()) {
        Engine::Log::Warning("The replay '" + request.path + "' is not played: " + why);
        return;
    }
    StartWatching(request.path, std::move(*decoded.replay), request.demo, false);
}

// Plays the recorded frames the browser's time owes, at the recorded pace.
void PlayWatched(float measured) {
    WebWatch& watch = *run->watch;
    watch.owed = std::min(watch.owed + static_cast<double>(measured) * watch.viewer.Speed(), 0.25);
    for (int played = 0; watch.owed > 0.0 && played < MOST_FRAMES_A_TICK; ++played) {
        const std::optional<float> delta = watch.playback->PlayFrame();
        if (!delta) {
            watch.ended = true;
            break;
        }
        watch.owed -= *delta;
        watch.shown += *delta;
        run->played += *delta;
    }
    const bool demoOver =
        watch.demo &&
        watch.shown >= static_cast<double>(Quillfen::Content::AttractMode::LONGEST_DEMO_SECONDS);
    if (!watch.ended && !watch.viewer.Left() && !demoOver) return;
    const Quillfen::App::Played result = watch.playback->Result();
    const std::string verdict = Quillfen::App::ReplayVerdict(result, watch.replay.header);
    TellPageReplay(verdict.c_str(), result.verified, static_cast<double>(result.frames), result.score);
    if (watch.fromAddress) std::cout << verdict << "\n";
    // Back where the desktop comes back: on the board after an entry's (and the
    // address's) replay, on the menu after a demo.
    const bool onBoard = !watch.demo;
    run->watch.reset();
    TellPageWatching(nullptr, false);
    General::Application::ClearQuit();
    run->session = std::make_unique<WebSession>(*run->host, run->options, onBoard);
    run->screenTold = false;
}

void PlaySession(float measured) {
    WebSession& session = *run->session;
    const float delta = run->options.frameDtGiven ? run->options.frameDt : measured;
    session.game.Tick(delta);
    run->played += delta;
    run->host->GetWindow().SetCursorVisible(run->options.bot || session.devices.CursorVisible());
}

// After the frame's screen is told: true when the session's run ends with it,
// else the replay the board or the attract mode asked for, if any, plays from the next.
bool SessionEnds() {
    if (run->options.secondsGiven && run->played >= run->options.seconds) return true;
    // The bot's session is over once it is back on the menu: where the
    // desktop's bot presses exit, the page has none to press.
    if (run->options.bot && run->session->bot.IsFinishing() &&
        run->screen == Quillfen::Content::SessionScreens::Screen::Menu)
        return true;
    if (std::optional<Quillfen::Replay::BoardReplays::Request> request = run->session->replays.TakeRequest())
        WatchRequested(*request);
    return false;
}

void Frame() {
    try {
        const float measured = run->clock.Next();
        FollowRenderQuality(measured);
        const bool watching = run->watch != nullptr;
        if (watching)
            PlayWatched(measured);
        else
            PlaySession(measured);
        run->frames += 1.0;
        TellPageWhatIsShown();
        TellPageFrame(run->frames, run->played);
        if (run->music) run->music->Update();
        if (!watching && SessionEnds()) End();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        Fail(error.what());
    }
}

// Flags that mean nothing in a page are said once and left out.
void WarnAboutDesktopFlags(const Options& options) {
    if (options.headless || options.soundTest)
        Engine::Log::Warning("--headless and --sound-test are for the desktop; the page plays.");
    if (options.fullScreen || options.width > 0 || !options.vsync)
        Engine::Log::Warning("The page's size, full-screen and frame rate are the browser's.");
    if (!options.captureDir.empty())
        Engine::Log::Warning("--capture is for the desktop; the page writes no files.");
    if (!options.screenshotPath.empty())
        Engine::Log::Warning("--screenshot is for the desktop; take a screenshot of the page instead.");
    if (!options.dataDir.empty())
        Engine::Log::Warning("Saved data lives in the page's storage; --data-dir is left out.");
}

// The replay the address names, fetched by the page before main(): played in
// place of a run, or, when it cannot be, the desktop's sentence on the page.
bool StartAddressReplay(const std::string& address) {
    const std::string named = "The replay '" + address + "' is not played: ";
    char* fetchError = AddressReplayError();
    const std::string error = fetchError;
    std::free(fetchError);
    if (!error.empty()) {
        Fail(named + "it could not be fetched (" + error + ")");
        return false;
    }
    Quillfen::Replay::ReplayFile::Decoded decoded = Quillfen::Replay::ReplayFile::Read(ADDRESS_REPLAY);
    if (const std::string why = WhyNotWatched(decoded); !why.empty()) {
        Fail(named + why);
        return false;
    }
    StartWatching(address, std::move(*decoded.replay), false, true);
    return true;
}

int Start(Options options, bool report) {
    Engine::Log::SetVerbose(options.verbose);
    WarnAboutDesktopFlags(options);
    General::Application::SetCanQuit(false);
    // One thread: the effects are made before the first frame, the music in a web worker.
    Quillfen::Content::SoundLibrary::SetUsesWorkerThread(false);
    Quillfen::Content::AssetLocator::SetOverride(options.assetDir.empty() ? PAGE_ASSETS : options.assetDir);

    TellPageStartup("main");
    std::string error;
    std::unique_ptr<Engine::WebHost> host = Engine::WebHost::Create(error);
    TellPageStartup("host");
    if (!host) {
        Fail(error);
        return 1;
    }
    Engine::Log::Info("Page: " + host->Web().GlVersion());
    Engine::DataFolder::SetPlatformPaths(&host->GetPaths());
    if (options.printScores) {
        // The table is in the saved data the page has just read in.
        General::Score::ScoreBoardPrinter::Print(std::cout, Quillfen::Constants::DATA_PATH());
    }
    Quillfen::Content::TuningAssets::RequireFolder(Quillfen::Content::AssetLocator::Folder());
    Engine::DataFolder::PersistentPath(); // says once if nothing can be saved

    run = new WebRun();
    run->pixelRatioCap = static_cast<float>(PixelRatioCap());
    run->renderScale = Engine::RenderScaleGovernor(
        run->pixelRatioCap > 1.0f ? Engine::RenderScaleGovernor::FLOOR / run->pixelRatioCap
                                  : Engine::RenderScaleGovernor::FLOOR);
    run->options = options;
    run->report = report;
    run->host = std::move(host);
    if (!options.replayPath.empty()) {
        if (!StartAddressReplay(options.replayPath)) return 1;
    } else {
        run->session = std::make_unique<WebSession>(*run->host, options, false);
    }
    TellPageStartup("boot");
    if (!options.mute)
        run->music =
            Quillfen::App::WebMusic::Start(Quillfen::Content::SoundLibrary::Instance(), options.scene);
    // The browser's frame callback from here on; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

} // namespace

// For the page's tests: a setting written and read through the game's own
// settings store, as the game saves its own.
extern "C" EMSCRIPTEN_KEEPALIVE int QuillfenWriteSetting(const char* key, int value) {
    Engine::SettingsStore::SetInt(key, value);
    return Engine::SettingsStore::Save() ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int QuillfenReadSetting(const char* key, int fallback) {
    return Engine::SettingsStore::GetInt(key, fallback);
}
// The run's report so far, in Module.quillfenPage.report.
extern "C" EMSCRIPTEN_KEEPALIVE void QuillfenTellReport() {
    if (!run) return;
    std::ostringstream json;
    Report().WriteJson(json);
    TellPageReport(json.str().c_str());
}
// Ends the run as its time running out would: statistics and report to the console.
extern "C" EMSCRIPTEN_KEEPALIVE void QuillfenEndRun() {
    if (run && !run->ended) End();
}
// The touch sticks shown now, in Module.quillfenPage.sticks (CSS pixels of the page).
extern "C" EMSCRIPTEN_KEEPALIVE void QuillfenTellSticks() {
    if (!run) return;
    const auto& sticks = World().Input().touchSticks;
    TellPageSticks(sticks[0].visible, sticks[0].origin.x, sticks[0].origin.y, sticks[0].radius,
                   sticks[1].visible, sticks[1].origin.x, sticks[1].origin.y, sticks[1].radius);
}
// Where a button that can be pressed is, in Module.quillfenPage.button; 0 when none of that name can.
extern "C" EMSCRIPTEN_KEEPALIVE int QuillfenFindButton(const char* name) {
    if (!run) return 0;
    const auto box = Quillfen::App::ButtonOnScreen(World(), name);
    if (!box) return 0;
    const Engine::Screen& screen = World().GetScreen();
    TellPageButton(box->x, box->y, box->width, box->height, screen.width, screen.height);
    return 1;
}

// The run's replay so far, in Module.quillfenPage.recording (bytes of a .qfr file); 0 when none.
extern "C" EMSCRIPTEN_KEEPALIVE int QuillfenTellRecording() {
    if (!run || !run->session) return 0;
    const std::optional<std::string> bytes = run->session->recorder.Encoded();
    if (!bytes) return 0;
    TellPageRecording(bytes->data(), static_cast<int>(bytes->size()));
    return 1;
}

static bool IsPageSwitch(const std::string& flag) {
    return flag == "--report" || Quillfen::App::CommandLine::IsSwitch(flag);
}

int main() {
    using Quillfen::App::PageText;
    using Quillfen::App::UrlArguments;
    char* pageQuery = PageQuery();
    auto parameters = UrlArguments::Parameters(pageQuery);
    // As the player reads it in the address bar.
    const std::string query = UrlArguments::Decode(pageQuery);
    std::free(pageQuery);
    if (const std::string error = UrlArguments::ReadSwitches(parameters, &IsPageSwitch); !error.empty()) {
        Fail(PageText::AddressError(query, error));
        return 2;
    }
    // A page writes no files for the player: the report goes to the console.
    const bool report = UrlArguments::Take(parameters, "report");
    const auto parsed = CommandLine::Parse(UrlArguments::ToArguments(parameters));
    if (!parsed.options) {
        Fail(PageText::AddressError(query, parsed.error));
        return 2;
    }
    if (parsed.options->help) {
        TellPageText(PageText::Help(QUILLFEN_VERSION).c_str());
        return 0;
    }
    if (parsed.options->version) {
        TellPageText((std::string("Quillfen ") + QUILLFEN_VERSION).c_str());
        return 0;
    }
    try {
        return Start(*parsed.options, report);
    } catch (const std::exception& error) {
        Fail(error.what());
        return 1;
    }
}
