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

// Plays a replay into a world: Start gives the world the game's start and
// builds the game scene; then each Step names the next frame's delta, the
// frame's Poll gives the game the recorded sticks (and a pause key where a
// pause or resume reached the game), and at the frame's end the state's
// checksum is compared with the recorded one. A player's own input never
// reaches the game; only the window's own events do (a close, a resize).
// The game's result is kept off the high-score table.
class ReplayPlayer : public Engine::InputSource {
public:
    // The replay must outlive the player.
    ReplayPlayer(Engine::Runtime& world, const Replay& replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void Start();
    // The next frame's real duration; none once every frame is played.
    std::optional<float> Step();
    void Poll(Engine::InputState& state, float unscaledDelta) override;

    int64_t FramesPlayed() const { return _played; }
    // The first second of game time whose checksum differed; none while all match.
    std::optional<int64_t> FirstMismatch() const { return _mismatch; }
    int32_t Score() const { return _game.Score(); }
    // Every frame played, every checksum and the final score as recorded.
    bool Verified() const;

private:
    void OnSceneLoaded(const Engine::Scene& scene);
    void OnFrameEnded();

    Engine::Runtime& _world;
    const Replay& _replay;
    FrameReader _reader;
    FrameRecord _frame;
    PlayedGame _game;
    Engine::InputEvents _kept;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    Engine::Event<float>::Token _frameToken = 0;
    bool _inFrame = false;
    bool _ended = false;
    int64_t _played = 0;
    std::optional<int64_t> _mismatch;
};

} // namespace Quillfen::Replay
