#pragma once

#include "platform/events/Event.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "replay/PlayedGame.h"
#include "replay/format/FrameStream.h"
#include "replay/format/ReplayHeader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace Quillfen::Replay {

// Records every game of a run as it is played: it sits between the world and
// whoever plays (the devices, the bot), passes their input through untouched
// and keeps, frame by frame, what the game consumed (FrameRecord). A game's
// recording starts just before its scene is built, with the world's random
// state and clocks, and ends when a way out is taken or the scene goes; the
// frame a way out was taken in is not kept, since nothing replays the press.
//
// A game whose result enters the high-score table keeps its replay on the
// board (ReplayBoard) as soon as the result is saved. With a record path the
// run's first game is also written there when it ends.
//
// The frames go into one buffer made here, so recording allocates nothing per frame.
class GameRecorder : public Engine::InputSource {
public:
    struct Settings {
        uint64_t seed = 1;
        float frameTime = 1.0f / 60.0f;
        std::string gameVersion;
        uint64_t assetFingerprint = 0;
        int gunLevel = 0;
        std::string recordPath; // empty: no file but the board's
        std::string dataFolder; // where the board's replays go; empty: nowhere
        size_t capacity = 0;    // frame bytes; 0: the most a replay file holds
    };

    GameRecorder(Engine::Runtime& world, Engine::InputSource& player, Settings settings);
    ~GameRecorder() override;
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    void Poll(Engine::InputState& state, float unscaledDelta) override;

    // The run ends: the game being recorded ends with it.
    void Finish();

    bool Recording() const { return _recording; }
    int GamesRecorded() const { return _games; }
    // The score the game being recorded, or the last one, had at its last frame.
    int32_t LastScore() const { return _header.finalScore; }
    // The game being recorded, or the last one, as a replay file; none before the first.
    std::optional<std::string> Encoded() const;
    // Set when the record path could not be written.
    const std::string& RecordError() const { return _recordError; }

private:
    void StartGame();
    void EndGame();
    void OnSceneLoaded(const Engine::Scene& scene);
    void OnFrameEnded();
    void KeepOnBoard();
    void KeepLastFrame();
    void Append();

    Engine::Runtime& _world;
    Engine::InputSource& _player;
    Settings _settings;
    Engine::SceneManager::Builder _gameBuilder;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    Engine::Event<float>::Token _frameToken = 0;
    Engine::Event<int>::Token _savedToken = 0;

    FrameWriter _frames;
    ReplayHeader _header;
    PlayedGame _game;
    FrameRecord _frame;
    uint32_t _endRandom[4] = {}; // as the last frame ended
    bool _recording = false;
    bool _polled = false;
    bool _framePending = false;
    bool _wasPaused = false;
    bool _scoreSaved = false;
    bool _toldFull = false;
    int _games = 0;
    bool _recordWritten = false;
    std::string _recordError;
};

} // namespace Quillfen::Replay
