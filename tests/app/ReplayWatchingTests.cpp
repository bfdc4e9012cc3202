// Watching a board entry's replay in the game's own window: the viewer's keys
// leave it or speed it up, and leaving gives back the board as it was.

#include "app/ReplayViewerInput.h"
#include "app/ReplayWatching.h"
#include "app/RunRecording.h"
#include "app/WatchHint.h"
#include "content/MainMenuScene.h"
#include "core/Constants.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "replay/BoardReplays.h"
#include "replay/GameRecorder.h"
#include "replay/ReplayBoard.h"
#include "replay/format/ReplayFile.h"
#include "report/RecordedGame.h"
#include "screens/HighScoreUI.h"
#include "screens/MainMenuUIManager.h"

#include "support/Process.h"
#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Quillfen::App::ReplayViewerInput;
using Quillfen::Replay::BoardReplays;
using Quillfen::Replay::ReplayBoard;

// The defaults fill whichever field a case leaves out: a key event still carries PadButton::X and
// a pad event Key::Unknown. Neither is a key or button that the viewer test expects an effect
// from, so the event's type and its one named field decide the outcome.
Engine::InputEvent Event(Engine::InputEventType type, Engine::Key key = Engine::Key::Unknown,
                         Engine::PadButton pad = Engine::PadButton::X) {
    Engine::InputEvent event;
    event.type = type;
    event.key = key;
    event.padButton = pad;
    return event;
}

// Every file of the data folder, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Subfolders are walked too, but folders themselves are skipped, so a new empty folder would
    // not show up when two snapshots are compared.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ostringstream bytes;
            // Read as raw bytes, because the comparison is meant to catch any changed byte. An
            // empty file inserts nothing and is kept as an empty string.
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            // Keys are relative to the folder, and the map sorts them, so two snapshots compare
            // equal whatever order the directory iterator returns the files in.
            files[fs::relative(entry.path(), folder).string()] = bytes.str();
        }
    return files;
}

} // namespace

TEST(ReplayViewerInput, TheViewersKeysLeaveOrSpeedUpAndADemoEndsAtAnyInput) {
    using Type = Engine::InputEventType;
    using Engine::Key;
    using Engine::PadButton;
    // One event with its expected result in each mode. The letter W tells them apart: it leaves a
    // demo but not a watched entry, while a resize leaves neither.
    struct Case {
        const char* what;
        Engine::InputEvent event;
        bool leavesWatch;
        bool leavesDemo;
    };
    const Case cases[] = {
        {"escape", Event(Type::KeyDown, Key::Escape), true, true},
        {"backspace", Event(Type::KeyDown, Key::Backspace), true, true},
        {"pad B", Event(Type::PadButtonDown, Key::Unknown, PadButton::B), true, true},
        {"a letter", Event(Type::KeyDown, Key::W), false, true},
        {"a pointer move", Event(Type::PointerMove), false, true},
        {"a focus loss", Event(Type::FocusLost), false, true},
        {"a resize", Event(Type::Resized), false, false},
    };
    for (const Case& c : cases)
        for (const bool demo : {false, true}) {
            // Each pairing of event and mode gets its own viewer and state, so a viewer that has
            // already been left cannot colour the next case.
            ReplayViewerInput viewer(demo);
            Engine::InputState state;
            state.events.Push(c.event);
            viewer.Poll(state, 0.016f);
            EXPECT_EQ(viewer.Left(), demo ? c.leavesDemo : c.leavesWatch) << c.what << (demo ? " (demo)" : "");
        }

    // This viewer is kept for all four events below. The 1.0 after a release then shows that
    // letting go undoes the fast speed, and not that a new viewer starts at 1.0.
    ReplayViewerInput viewer(false);
    Engine::InputState state;
    EXPECT_EQ(viewer.Speed(), 1.0f);
    for (const auto& [event, speed] : {std::pair{Event(Type::KeyDown, Key::Space), ReplayViewerInput::FAST_SPEED},
                                       std::pair{Event(Type::KeyUp, Key::Space), 1.0f},
                                       std::pair{Event(Type::PadButtonDown, Key::Unknown, PadButton::A),
                                                 ReplayViewerInput::FAST_SPEED},
                                       std::pair{Event(Type::PadButtonUp, Key::Unknown, PadButton::A), 1.0f}}) {
        // Without the clear, the press from the round before could still be queued and be read
        // together with its own release.
        state.events.Clear();
        state.events.Push(event);
        viewer.Poll(state, 0.016f);
        EXPECT_EQ(viewer.Speed(), speed);
        EXPECT_FALSE(viewer.Left());
    }
}

TEST(ReplayWatching, LeavingAnEntrysReplayGivesBackTheBoardWithTheTableAsItWas) {
    Testing::ScratchGameData data("watch");
    // A real game process makes the table and its replay, so what is watched below was written by
    // the same executable that a player runs.
    const Testing::ProcessResult session = Testing::RunCommand(
        Testing::Game() + " --headless --bot --games 1 --give-up 10 --seed 4 --data-dir " + data.folder.string());
    ASSERT_EQ(session.exitCode, 0) << session.output;
    // The snapshot is taken after the session has ended and before anything here reads the folder.
    // Both comparisons further down are made against it.
    const std::map<std::string, std::string> before = Files(data.folder);

    BoardReplays replays(Quillfen::Constants::DATA_PATH());
    const std::optional<ReplayBoard::Entries> table = ReplayBoard::StoredTable(Quillfen::Constants::DATA_PATH());
    // One game played means one row, and index 0 in the calls below relies on that row being
    // there.
    ASSERT_TRUE(table && table->size() == 1u);
    ASSERT_TRUE(replays.CanWatch(*table, 0));
    replays.Watch(*table, 0);
    // Watch only leaves a request behind. The test takes it and starts the watching itself with
    // the request's path.
    const std::optional<BoardReplays::Request> request = replays.TakeRequest();
    ASSERT_TRUE(request);
    // Decoded apart from the watching, to learn how many frames the replay has.
    const auto decoded = Quillfen::Replay::ReplayFile::Read(request->path);
    ASSERT_TRUE(decoded.replay) << decoded.error;

    Engine::HeadlessHost host;
    constexpr int ESCAPE_AFTER = 30;
    int frames = 0;
    // The callback counts the frames and on the 30th pushes an escape into the headless host. A
    // count of exactly 30 afterwards means that the key took effect in the frame that pushed it,
    // with no frame run after it.
    const bool open = Quillfen::App::WatchReplay(host, request->path, true, false, [&](float) {
        if (++frames == ESCAPE_AFTER) host.Headless().Push(Event(Engine::InputEventType::KeyDown, Engine::Key::Escape));
        return true;
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(frames, ESCAPE_AFTER) << "the frame that reads the escape ends the watching";
    // Rules out the other way to end: a replay of 30 frames or fewer would have stopped by itself
    // and proved nothing about the key.
    EXPECT_LT(frames, static_cast<int>(decoded.replay->header.frames));
    EXPECT_EQ(Engine::DataFolder::Override(), data.folder.string()) << "the viewer's saved data is back";
    EXPECT_EQ(Files(data.folder), before) << "the table and its replays are as they were";

    // The run after it opens on the board, which offers the entry again.
    Quillfen::EntryReplays::Serve(&replays);
    // Asked for before the game is built, because it concerns the next menu to open, which is the
    // one that the game's first scene brings.
    Quillfen::MainMenuUIManager::OpenNextOnBoard(true);
    {
        Quillfen::Content::RecordedGame game(host, {.seed = 4, .mute = true, .firstScene = "MainMenu"});
        // A few frames for the first scene to load and the menu to set up its board before the
        // objects are searched.
        for (int i = 0; i < 10; ++i) game.Tick(1.0f / 60.0f);
        Quillfen::MainMenuUIManager* menu = nullptr;
        const Quillfen::HighScoreUI* first = nullptr;
        // The menu and the rows may hang below different roots, so each live root is searched for
        // both. The first row found is kept, and with one entry in the table that is the row to
        // check.
        for (Engine::SceneObject* root : game.World().ActiveScene().roots) {
            if (!root->IsAlive()) continue;
            if (auto* found = root->GetComponentInChildren<Quillfen::MainMenuUIManager>(true)) menu = found;
            if (auto* row = root->GetComponentInChildren<Quillfen::HighScoreUI>(true); row && !first) first = row;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->State(), Quillfen::MainMenuUIManager::MenuState::Board);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->IsWatchable());
    }
    // Withdrawn after the block above has ended the game, so the menu had its replays to ask for
    // as long as it existed.
    Quillfen::EntryReplays::Serve(nullptr);
    EXPECT_EQ(Files(data.folder), before);
}

TEST(ReplayWatching, TheWatchersHintChangesNothingThatPlays) {
    Testing::ScratchGameData data("watch-hint");
    // The recording lies beside the session's own data folder "d", not inside it.
    const fs::path file = data.folder / "run.qfr";
    const Testing::ProcessResult session =
        Testing::RunCommand(Testing::Game() + " --headless --bot --games 1 --give-up 8 --seed 9 --data-dir " +
                            (data.folder / "d").string() + " --record " + file.string());
    ASSERT_EQ(session.exitCode, 0) << session.output;
    const auto decoded = Quillfen::Replay::ReplayFile::Read(file.string());
    ASSERT_TRUE(decoded.replay) << decoded.error;
    // The same recording is played once with each form of the hint, each time on a new host.
    for (const bool demo : {false, true}) {
        Engine::HeadlessHost host;
        // The hint is added to the world at the start of the playback. If it disturbed anything
        // that the replay's checksums cover, the playback would part from the recording and
        // verified would be false.
        const Quillfen::App::Played played = Quillfen::App::PlayReplay(
            host, *decoded.replay, true,
            {.atStart = [demo](Engine::Runtime& world) { Quillfen::App::AddWatchHint(world, demo); }});
        EXPECT_TRUE(played.verified) << (demo ? "demo" : "board");
    }
}

namespace {

// Presses a key at given frames, and nothing else.
struct KeyPresses : Engine::InputSource {
    std::vector<std::pair<int, Engine::Key>> presses;
    // Counts the polls. It is raised before the comparison, so the first poll is frame 1 and a
    // press listed at 240 arrives with the 240th poll.
    int frame = 0;
    void Poll(Engine::InputState& state, float) override {
        ++frame;
        for (const auto& [at, key] : presses)
            if (at == frame) state.events.Push(Event(Engine::InputEventType::KeyDown, key));
    }
};

} // namespace

TEST(ReplayWatching, ARunThatOpensOnTheBoardPlaysBackAsItWasPlayed) {
    Testing::ScratchGameData data("watch-board-run");
    // Gives the board one score to show when the run opens on it.
    Testing::ScratchGameData::StoreScores({500});
    Quillfen::App::Options options;
    options.seed = 6;
    std::optional<std::string> encoded;
    {
        Engine::HeadlessHost host;
        Quillfen::Content::RecordedGame game(host, {.seed = options.seed, .mute = true, .firstScene = ""});
        Quillfen::Replay::GameRecorder::Settings recording{
            .start = Quillfen::App::RunStart(options), .recordPath = "", .dataFolder = "", .capacity = 0};
        // The header has to name the board as the opening screen. A playback that opened elsewhere
        // would send the recorded escape and enter to a different screen.
        recording.start.firstScene = Quillfen::Replay::ReplayHeader::FirstScene::Board;
        // Back from the board to the menu, then start on the focused start button.
        KeyPresses keys;
        // At 60 ticks a second, escape comes after 4 seconds and enter after 8, which leaves the
        // menu 4 seconds to settle between them.
        keys.presses = {{240, Engine::Key::Escape}, {480, Engine::Key::Enter}};
        // The recorder wraps the key source and is itself given to the game, so every key reaches
        // the game through it. It is in place before the first scene loads, which lets the
        // recording cover the run from its first frame.
        Quillfen::Replay::GameRecorder recorder(game.World(), keys, recording);
        game.SetInputSource(&recorder);
        Quillfen::MainMenuUIManager::OpenNextOnBoard(true);
        game.World().Scenes().LoadFirstScene(Quillfen::Content::MainMenuScene::NAME);
        // 20 * 60 ticks are 20 seconds. With enter pressed at 8 seconds, about 12 remain for the
        // game itself.
        for (int i = 0; i < 20 * 60; ++i) game.Tick(1.0f / 60.0f);
        ASSERT_EQ(game.World().ActiveScene().name, "Game") << "the run left the board and started a game";
        // The recording is closed first and then fetched. Its bytes go to a variable outside the
        // block, so the host and game that made it are gone before the playback builds its own.
        recorder.Finish();
        encoded = recorder.Encoded();
    }
    ASSERT_TRUE(encoded);
    const auto decoded = Quillfen::Replay::ReplayFile::Decode(*encoded);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    // With few checksums a verified playback would say little, so the recording must hold more
    // than five.
    EXPECT_GT(decoded.replay->header.checksums, 5u) << "seconds of the game to compare";
    Engine::HeadlessHost host;
    const Quillfen::App::Played played = Quillfen::App::PlayReplay(host, *decoded.replay, true, {});
    EXPECT_TRUE(played.verified);
    EXPECT_FALSE(played.mismatch);
}
