#pragma once

#include "platform/events/Event.h"
#include "platform/input/Input.h"
#include "replay/PlayedGame.h"
#include "replay/format/FrameStream.h"
#include "replay/format/ReplayFile.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace Quillfen::Replay {

// Plays a replay into a world booted as its run was (seed, guns, saved data's
// first-game mark), before the first scene is loaded: each Step names the next
// frame's delta, the frame's Poll gives the world the recorded input and
// window in place of whatever the host pumped, and at the frame's end the
// game's checksum is compared with the recorded one. A viewer's own input
// never reaches the world; closing the window still ends the playback.
class ReplayPlayer : public Engine::InputSource {
public:
    // The replay must outlive the player.
    ReplayPlayer(Engine::Runtime& world, const Replay& replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The next frame's real duration; none once every frame is played or one differed.
    std::optional<float> Step();
    void Poll(Engine::InputState& state, float unscaledDelta) override;

    int64_t FramesPlayed() const { return _played; }
    struct Mismatch {
        int game = 0;       // counted from 1, in the run
        int64_t second = 0; // of that game's time
        int64_t frame = 0;  // of the run, counted from 1
    };
    // The first checksum that differed; none while all match.
    const std::optional<Mismatch>& FirstMismatch() const { return _mismatch; }
    int32_t Score() const { return _game.Score(); }
    // Every frame played, every checksum and the final score as recorded.
    bool Verified() const;

private:
    void OnFrameEnded();

    Engine::Runtime& _world;
    const Replay& _replay;
    FrameReader _reader;
    FrameRecord _frame;
    Engine::InputEvents _events;
    PlayedGame _game;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    Engine::Event<float>::Token _frameToken = 0;
    bool _inFrame = false;
    bool _ended = false;
    int64_t _played = 0;
    std::optional<Mismatch> _mismatch;
};

} // namespace Quillfen::Replay
