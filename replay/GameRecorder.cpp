/*
 * Poll takes down the input and window for a frame, and OnFrameEnded adds the events and any
 * checksum before appending it to the buffer. Scene loads drive the rest: leaving a game scene
 * writes the record file, and a new game's score manager is then watched for a saved result.
 * Encoding works on a copy of the header and leaves the buffer alone, so it can happen in the
 * middle of a run.
 */
#include "replay/GameRecorder.h"

#include "game/GameScoreManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"
#include "replay/ReplayBoard.h"
#include "replay/StateChecksum.h"
#include "replay/format/ReplayFile.h"

namespace Quillfen::Replay {

GameRecorder::GameRecorder(Engine::Runtime& world, Engine::InputSource& player, Settings settings)
    : _world(world), _player(player), _settings(std::move(settings)),
      _frames(_settings.capacity ? _settings.capacity : ReplayFile::MAX_FRAME_BYTES),
      _header(_settings.start) {
    _frames.Clear(_header.frameTime);
    _sceneToken = world.Scenes().SceneLoaded.Subscribe([this](const Engine::Scene&) { OnSceneLoaded(); });
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); });
}

GameRecorder::~GameRecorder() {
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
    _world.FrameEnded.Unsubscribe(_frameToken);
    // The callback captures this, so it must go before the recorder does.
    if (GameScoreManager* scoring = _game.Scoring()) scoring->OnScoreSaved.UnsubscribeAll(this);
}

void GameRecorder::Poll(Engine::InputState& state, float unscaledDelta) {
    _player.Poll(state, unscaledDelta);
    // Starting from an empty record keeps the last frame's checksum mark and events pointer out of
    // this one.
    _frame = {};
    _frame.delta = unscaledDelta;
    _frame.sticks[0] = state.sticks[0];
    _frame.sticks[1] = state.sticks[1];
    _frame.pointer = state.pointer;
    _frame.pointerHeld = state.pointerHeld;
    _frame.padInUseLost = state.padInUseLost;
    _frame.screen = _world.GetScreen();
    _polled = true;
}

void GameRecorder::OnSceneLoaded() {
    // This and the write below still need the scene being left: Follow replaces the score manager
    // and the in-game mark they go by.
    if (GameScoreManager* scoring = _game.Scoring()) scoring->OnScoreSaved.UnsubscribeAll(this);
    // The frame that loads the next scene is not the game's: the record ends before it.
    if (_game.InGame()) WriteRecord();
    _game.Follow(_world);
    if (GameScoreManager* scoring = _game.Scoring())
        scoring->OnScoreSaved.Subscribe([this](int) { _scoreSaved = true; }, this);
}

void GameRecorder::OnFrameEnded() {
    // A frame that ended without a Poll has no input to record.
    if (!_polled) return;
    _polled = false;
    // The events the frame was given; the host clears them only before the next frame.
    _frame.events = &_world.Input().events;
    // Called on each polled frame, since it also adds the frame's time to the game's count.
    if (_game.EndsSecond(Engine::Time::DeltaTime())) {
        _frame.hasChecksum = true;
        _frame.checksum = StateChecksum::Of(_world, _game.Score());
    }
    if (!_frames.Append(_frame) && !_toldFull) {
        _toldFull = true;
        Engine::Log::Warning("This run is longer than a replay holds; games from here on keep no replay.");
    }
    _header.finalScore = _game.Score();
    // Handled after the append and the score update, so the replay holds the saving frame and its
    // final score.
    if (_scoreSaved) {
        _scoreSaved = false;
        KeepOnBoard();
    }
}

std::optional<std::string> GameRecorder::Encoded() const {
    // With none here, the board logs its warning and the record path sets its error.
    if (_frames.Full()) return std::nullopt;
    ReplayHeader header = _header;
    header.frames = _frames.Frames();
    header.checksums = _frames.Checksums();
    return ReplayFile::Encode(header, _frames.Bytes());
}

void GameRecorder::KeepOnBoard() {
    GameScoreManager* scoring = _game.Scoring();
    if (_settings.dataFolder.empty() || !scoring) return;
    const std::optional<std::string> bytes = Encoded();
    if (!bytes || !ReplayBoard::Keep(_settings.dataFolder, scoring->SavedDate(), scoring->Score(), *bytes))
        Engine::Log::Warning("The replay of this result could not be kept beside the high-score table.");
}

void GameRecorder::WriteRecord() {
    if (_settings.recordPath.empty() || _recordWritten) return;
    // Set before the attempt, so a failed write is not tried again and later games leave the first
    // game's file alone.
    _recordWritten = true;
    const std::optional<std::string> bytes = Encoded();
    if (!bytes || !Engine::AtomicFile::Write(_settings.recordPath, *bytes))
        _recordError = "could not write the replay '" + _settings.recordPath + "'";
}

// Does nothing if leaving a game scene already wrote the record; with no game played, it writes
// the frames recorded so far.
void GameRecorder::Finish() { WriteRecord(); }

} // namespace Quillfen::Replay
