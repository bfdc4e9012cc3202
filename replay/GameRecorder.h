#pragma once

#include "platform/events/Event.h"
#include "platform/input/Input.h"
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

// Records a run as it is played, from its first frame: it sits between the
// world and whoever plays (the devices, the bot, the attract mode), passes
// their input through untouched and keeps, frame by frame, what the world was
// given (FrameRecord), with a checksum of the game's state at every second of
// a game's time. A replay holds the run from its start, not a game alone: a
// game also plays with what the games before it left in the run's pools.
//
// A result that enters the high-score table keeps a replay on the board
// (ReplayBoard): the run up to the frame the result was saved in. With a
// record path, the run up to the last frame of its first game goes there too.
//
// The frames go into one buffer made here, so recording allocates nothing per frame.
class GameRecorder : public Engine::InputSource {
public:
    struct Settings {
        ReplayHeader start;     // how the run starts; the counts are the recorder's
        std::string recordPath; // empty: no file but the board's
        std::string dataFolder; // where the board's replays go; empty: nowhere
        size_t capacity = 0;    // frame bytes; 0: the most a replay file holds
    };

    // Before the run's first scene is loaded.
    GameRecorder(Engine::Runtime& world, Engine::InputSource& player, Settings settings);
    ~GameRecorder() override;
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    void Poll(Engine::InputState& state, float unscaledDelta) override;

    // The run ends: a first game still playing is written to the record path as it is.
    void Finish();

    // The run so far as a replay file; none when it does not fit one.
    std::optional<std::string> Encoded() const;
    // The score the game playing, or the last one, had at the last frame.
    int32_t LastScore() const { return _header.finalScore; }
    bool Full() const { return _frames.Full(); }
    // Set when the record path could not be written.
    const std::string& RecordError() const { return _recordError; }

private:
    void OnSceneLoaded();
    void OnFrameEnded();
    void KeepOnBoard();
    void WriteRecord();

    Engine::Runtime& _world;
    Engine::InputSource& _player;
    Settings _settings;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    Engine::Event<float>::Token _frameToken = 0;

    FrameWriter _frames;
    ReplayHeader _header;
    PlayedGame _game;
    FrameRecord _frame;
    bool _polled = false;
    bool _scoreSaved = false;
    bool _recordWritten = false;
    bool _toldFull = false;
    std::string _recordError;
};

} // namespace Quillfen::Replay
