#pragma once

#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Quillfen {
class GameScoreManager;
}

namespace Quillfen::Replay {

// What a replay follows of the game scene that is playing, found once when it
// is loaded: its score, and the game's seconds, counted from the frames'
// scaled time the same way while recording and while playing, so that both
// take a checksum on the same frames.
class PlayedGame {
public:
    // At every scene load: a game scene starts a new count, any other ends it.
    void Follow(Engine::Runtime& world);

    bool InGame() const { return _inGame; }
    // The games followed so far, this one included.
    int Games() const { return _games; }
    GameScoreManager* Scoring() const;
    // The game's score; the last game's when none is playing.
    int32_t Score() const;

    // Adds a frame's scaled time; true when the frame ended a second of game time.
    bool EndsSecond(float scaledDelta);
    // The seconds of game time ended so far in this game.
    int64_t Second() const { return _second; }

private:
    Engine::Ref<GameScoreManager> _scoring;
    mutable int32_t _lastScore = 0;
    double _seconds = 0.0;
    int64_t _second = 0;
    int _games = 0;
    bool _inGame = false;
};

} // namespace Quillfen::Replay
