/*
 * Decides whether a replay can be reproduced here, boots a game from its header and steps it with
 * the recorded input. For each frame the player gives the duration and the game ticks by it;
 * afterwards the player's counts and the game's report are joined in a Played, which ReplayVerdict
 * puts into words. The data folder, the settings store and the menu's board flag are shared by the
 * whole process and changed while a ReplayPlayback lives, so keep only one alive at a time.
 */
#include "app/ReplayPlayback.h"

#include "content/AssetLocator.h"
#include "content/GameScene.h"
#include "content/MainMenuScene.h"
#include "core/Constants.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "replay/AssetFingerprint.h"
#include "replay/GameVersion.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"
#include "screens/MainMenuUIManager.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Quillfen::App {

namespace {

// Pads to 16 digits, so 255 gives 00000000000000ff. With the closing zero that is 17 characters,
// which fit the buffer.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The saved data the run found, as far as play depends on it (the mark of a
// first game), in a folder of the playback's own; the viewer's folder and
// settings are back once it goes.
class ReplayDataFolder {
public:
    // The override in force is kept in _viewers before the body replaces it. The process id in the
    // folder's name keeps two running programs apart.
    explicit ReplayDataFolder(const Replay::ReplayHeader& header) : _viewers(Engine::DataFolder::Override()) {
        std::error_code error;
        char name[64];
        std::snprintf(name, sizeof name, "quillfen-replay-%ld", static_cast<long>(::getpid()));
        _folder = std::filesystem::temp_directory_path(error) / name;
        // Files left by an earlier process with the same id would otherwise count as saved data of
        // this run.
        std::filesystem::remove_all(_folder, error);
        std::filesystem::create_directories(_folder, error);
        // The override comes before the reload, so that the store is read from the playback's
        // folder and the mark below is set there, not among the viewer's settings.
        Engine::DataFolder::SetOverride(_folder.string());
        Engine::SettingsStore::Reload();
        if (header.firstGamePlayed) Engine::SettingsStore::SetInt(Constants::FIRST_RUN_KEY, 1);
    }
    ~ReplayDataFolder() {
        // With an error code the file system calls report a failure instead of throwing it, which
        // must not leave a destructor.
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
        // The same order as in the constructor: first the folder, then the store that is read from
        // it.
        Engine::DataFolder::SetOverride(_viewers);
        Engine::SettingsStore::Reload();
    }
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

private:
    std::string _viewers;
    std::filesystem::path _folder;
};

} // namespace

std::string WhyNotPlayed(const Replay::ReplayHeader& header) {
    if (header.gameVersion != Replay::GAME_VERSION)
        return "it was recorded by Quillfen " + header.gameVersion + " and this is " + Replay::GAME_VERSION +
               ", which would not play it the same";
    // Computed only once the versions match, as the fingerprint is of no use to a replay already
    // refused.
    const uint64_t here = Replay::AssetFingerprint::Of(Content::AssetLocator::Folder());
    if (header.assetFingerprint != here)
        return "it was recorded with other tuning assets (fingerprint " + Hex(header.assetFingerprint) +
               ", these are " + Hex(here) + "), which would not play it the same";
    return "";
}

// The order of the members matters. They are built from top to bottom and destroyed in reverse, so
// the data folder is in place before the game boots and stays until the game is gone, and the
// player gets the World of a game that already exists.
struct ReplayPlayback::Parts {
    ReplayDataFolder data;
    Content::RecordedGame game;
    Replay::ReplayPlayer player;

    Parts(Engine::Host& host, const Replay::Replay& replay, bool mute)
        : data(replay.header), game(host, {.seed = replay.header.seed,
                                           .mute = mute,
                                           .firstScene = "",
                                           .gunLevel = replay.header.gunLevel}),
          player(game.World(), replay) {}
};

ReplayPlayback::ReplayPlayback(Engine::Host& host, const Replay::Replay& replay, bool mute,
                               PlaybackInput* viewer)
    : _parts(std::make_unique<Parts>(host, replay, mute)) {
    using FirstScene = Replay::ReplayHeader::FirstScene;
    const Replay::ReplayHeader& header = replay.header;
    // With a viewer the input passes through two steps: the game polls the viewer, which polls the
    // player. Without one the game polls the player directly.
    if (viewer) {
        viewer->Play(_parts->player);
        _parts->game.SetInputSource(viewer);
    } else {
        _parts->game.SetInputSource(&_parts->player);
    }
    // Board has no scene of its own here: it loads the main menu with this flag raised. The flag
    // has to be set before the scene is loaded.
    MainMenuUIManager::OpenNextOnBoard(header.firstScene == FirstScene::Board);
    _parts->game.World().Scenes().LoadFirstScene(
        header.firstScene == FirstScene::Game ? Content::GameScene::NAME : Content::MainMenuScene::NAME);
}

// Lowers the flag, so that a request made for this replay does not outlast it.
ReplayPlayback::~ReplayPlayback() { MainMenuUIManager::OpenNextOnBoard(false); }

std::optional<float> ReplayPlayback::PlayFrame() {
    // A closed window is final: later calls neither step the player nor tick the game.
    if (_windowClosed) return std::nullopt;
    const std::optional<float> delta = _parts->player.Step();
    // Without a duration the game is not ticked. A tick that returns false means the window was
    // closed, and that frame's duration is not passed on.
    if (delta && !_parts->game.Tick(*delta)) {
        _windowClosed = true;
        return std::nullopt;
    }
    return delta;
}

Engine::Runtime& ReplayPlayback::World() { return _parts->game.World(); }

Played ReplayPlayback::Result() const {
    const Replay::ReplayPlayer& player = _parts->player;
    Played played{_parts->game.Report(),  player.FramesPlayed(), player.Score(),
                  player.FirstMismatch(), player.Verified(),     _windowClosed};
    // The player's score and verdict replace those in the game's report, so that the report file
    // and the printed line agree.
    played.report.scoreFinal = played.score;
    played.report.replayVerified = played.verified;
    return played;
}

std::string ReplayVerdict(const Played& played, const Replay::ReplayHeader& header) {
    char line[200];
    // The order of the tests matters. A mismatch also ends play early, so it is tested before the
    // frame count, which would otherwise call it a stop. Without a mismatch, 120 frames played of
    // 600 give "stopped after 120 of 600 frames"; the last case is left for a full run that is
    // still not verified.
    if (played.verified)
        std::snprintf(line, sizeof line, "replay: verified frames=%lld score=%d",
                      static_cast<long long>(played.frames), played.score);
    else if (played.mismatch)
        std::snprintf(
            line, sizeof line,
            "replay: the checksum of second %lld of game %d differs (frame %lld): the game no longer "
            "plays as recorded",
            static_cast<long long>(played.mismatch->second), played.mismatch->game,
            static_cast<long long>(played.mismatch->frame));
    else if (played.frames < static_cast<int64_t>(header.frames))
        std::snprintf(line, sizeof line, "replay: stopped after %lld of %u frames",
                      static_cast<long long>(played.frames), header.frames);
    else
        std::snprintf(line, sizeof line,
                      "replay: every checksum matches, but the score is %d where %d was recorded",
                      played.score, header.finalScore);
    return line;
}

Played PlayReplay(Engine::Host& host, const Replay::Replay& replay, bool mute, const PlaybackHooks& hooks) {
    ReplayPlayback playback(host, replay, mute, hooks.viewer);
    if (hooks.atStart) hooks.atStart(playback.World());
    // afterFrame is called without a test for empty, unlike the other two hooks, so it must hold a
    // function. It is not called for a frame after which the application is quitting.
    while (const std::optional<float> delta = playback.PlayFrame())
        if (General::Application::IsQuitting() || !hooks.afterFrame(*delta)) break;
    // Also runs when the loop was broken off, not only after the last recorded frame.
    if (hooks.atEnd) hooks.atEnd();
    return playback.Result();
}

} // namespace Quillfen::App
