#include "replay/GameRecorder.h"

#include "content/GameScene.h"
#include "game/GameScoreManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"
#include "replay/GameStartState.h"
#include "replay/ReplayBoard.h"
#include "replay/StateChecksum.h"

#include "replay/format/ReplayFile.h"

namespace Quillfen::Replay {

namespace {
const char* const GAME = Content::GameScene::NAME;
}

GameRecorder::GameRecorder(Engine::Runtime& world, Engine::InputSource& player, Settings settings)
    : _world(world), _player(player), _settings(std::move(settings)),
      _frames(_settings.capacity ? _settings.capacity : ReplayFile::MAX_FRAME_BYTES) {
    // The game's builder, wrapped: the world is taken as it is just before the scene is made.
    if (const Engine::SceneManager::Builder* builder = world.Scenes().Find(GAME)) {
        _gameBuilder = *builder;
        world.Scenes().Register(GAME, [this](Engine::Runtime& w) {
            StartGame();
            _gameBuilder(w);
        });
    }
    _sceneToken = world.Scenes().SceneLoaded.Subscribe([this](const Engine::Scene& scene) { OnSceneLoaded(scene); });
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); });
}

GameRecorder::~GameRecorder() {
    if (_gameBuilder) _world.Scenes().Register(GAME, _gameBuilder);
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
    _world.FrameEnded.Unsubscribe(_frameToken);
    if (GameScoreManager* scoring = _game.Scoring()) scoring->OnScoreSaved.UnsubscribeAll(this);
}

void GameRecorder::Poll(Engine::InputState& state, float unscaledDelta) {
    _player.Poll(state, unscaledDelta);
    if (!_recording) return;
    KeepLastFrame();
    if (!_recording) return;
    _frame = {};
    _frame.delta = unscaledDelta;
    _frame.sticks[0] = state.sticks[0].x;
    _frame.sticks[1] = state.sticks[0].y;
    _frame.sticks[2] = state.sticks[1].x;
    _frame.sticks[3] = state.sticks[1].y;
    const Engine::Random::State random = Engine::Random::GetState();
    for (int i = 0; i < 4; ++i) {
        _frame.random[i] = random.words[i];
        _frame.hasRandom = _frame.hasRandom || random.words[i] != _endRandom[i];
    }
    _polled = true;
}

// The interface answers its buttons at the end of a frame, after the frame was
// looked at: what it did shows at the next frame's start, and the last frame
// is kept only then.
void GameRecorder::KeepLastFrame() {
    if (!_framePending) return;
    // The way out was taken after the last frame: that frame is the game's last.
    if (_game.Leaving()) {
        EndGame();
        return;
    }
    _framePending = false;
    const bool paused = _game.Paused();
    _frame.pauseAfter = paused != _wasPaused;
    _wasPaused = paused;
    Append();
}

void GameRecorder::Append() {
    if (!_frames.Append(_frame) && !_toldFull) {
        _toldFull = true;
        Engine::Log::Warning("This game is longer than a replay holds; its replay keeps its first part only.");
    }
}

void GameRecorder::StartGame() {
    EndGame();
    _header = {};
    _header.seed = _settings.seed;
    _header.frameTime = _settings.frameTime;
    _header.gameVersion = _settings.gameVersion;
    _header.assetFingerprint = _settings.assetFingerprint;
    _header.start = GameStartState::Capture(_world, _settings.gunLevel);
    for (int i = 0; i < 4; ++i) _endRandom[i] = _header.start.random[i];
    _frames.Clear(_settings.frameTime);
    _game.Clear();
    _recording = true;
    _polled = false;
    _framePending = false;
    _wasPaused = false;
    _scoreSaved = false;
    _toldFull = false;
    ++_games;
}

void GameRecorder::OnSceneLoaded(const Engine::Scene& scene) {
    if (!_recording) return;
    if (scene.name != GAME) {
        EndGame();
        return;
    }
    _game.Find(_world);
    if (GameScoreManager* scoring = _game.Scoring())
        scoring->OnScoreSaved.Subscribe([this](int) { _scoreSaved = true; }, this);
}

void GameRecorder::OnFrameEnded() {
    if (!_recording || !_polled) return;
    _polled = false;
    if (_game.Leaving()) {
        EndGame();
        return;
    }
    const bool paused = _game.Paused();
    _frame.pauseToggled = paused != _wasPaused;
    _wasPaused = paused;
    if (_game.EndsSecond(Engine::Time::DeltaTime())) {
        _frame.hasChecksum = true;
        _frame.checksum = StateChecksum::Of(_world, _game.Score());
    }
    _header.finalScore = _game.Score();
    const Engine::Random::State random = Engine::Random::GetState();
    for (int i = 0; i < 4; ++i) _endRandom[i] = random.words[i];
    _framePending = true;
    if (_scoreSaved) {
        // A game over cannot be paused: nothing is left to follow this frame.
        _scoreSaved = false;
        _framePending = false;
        Append();
        KeepOnBoard();
    }
}

std::optional<std::string> GameRecorder::Encoded() const {
    if (_games == 0) return std::nullopt;
    ReplayHeader header = _header;
    header.frames = _frames.Frames();
    header.checksums = _frames.Checksums();
    return ReplayFile::Encode(header, _frames.Bytes());
}

void GameRecorder::KeepOnBoard() {
    GameScoreManager* scoring = _game.Scoring();
    if (_settings.dataFolder.empty() || !scoring || _frames.Full()) return;
    const std::optional<std::string> bytes = Encoded();
    if (!bytes || !ReplayBoard::Keep(_settings.dataFolder, scoring->SavedDate(), scoring->Score(), *bytes))
        Engine::Log::Warning("The replay of this result could not be kept beside the high-score table.");
}

void GameRecorder::EndGame() {
    if (!_recording) return;
    _recording = false;
    if (_framePending) Append();
    _framePending = false;
    if (GameScoreManager* scoring = _game.Scoring()) scoring->OnScoreSaved.UnsubscribeAll(this);
    _game.Clear();
    if (_settings.recordPath.empty() || _recordWritten) return;
    _recordWritten = true;
    const std::optional<std::string> bytes = Encoded();
    if (!bytes || !Engine::AtomicFile::Write(_settings.recordPath, *bytes))
        _recordError = "could not write the replay '" + _settings.recordPath + "'";
}

void GameRecorder::Finish() { EndGame(); }

} // namespace Quillfen::Replay
