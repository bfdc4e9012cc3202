#pragma once

#include "replay/format/ReplayHeader.h"

namespace Engine {
class Runtime;
}

namespace Quillfen::Replay {

// Takes the random state and the clocks off a world as a game scene is about
// to be built, and gives them to another world before it builds its own.
class GameStartState {
public:
    static GameStart Capture(Engine::Runtime& world, int gunLevel);
    static void Restore(Engine::Runtime& world, const GameStart& start);
};

} // namespace Quillfen::Replay
