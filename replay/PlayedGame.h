#pragma once

#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Quillfen {
class GameManager;
class GameScoreManager;
class PauseUIManager;
} // namespace Quillfen

namespace Quillfen::Replay {

// What a replay follows of a game scene, found once when it is loaded: its
// pause, its manager and its score; and the game's seconds, counted from the
// frames' scaled time the same way while recording and while playing, so both
// take a checksum on the same frames.
class PlayedGame {
public:
    void Find(Engine::Runtime& world);
    void Clear();

    bool Paused() const;
    // As the pause button and the pause panel's resume do.
    void TogglePause();
    // A way out was taken (the end screen's buttons, the pause panel's menu).
    bool Leaving() const;
    int32_t Score() const;
    GameScoreManager* Scoring() const;

    // Adds a frame's scaled time; true when the frame ended a second of game time.
    bool EndsSecond(float scaledDelta);
    // The seconds of game time ended so far.
    int64_t Second() const { return _second; }

private:
    Engine::Ref<PauseUIManager> _pause;
    Engine::Ref<GameManager> _manager;
    Engine::Ref<GameScoreManager> _scoring;
    double _seconds = 0.0;
    int64_t _second = 0;
};

} // namespace Quillfen::Replay
