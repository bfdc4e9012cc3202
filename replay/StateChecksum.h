#pragma once

#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Quillfen::Replay {

// One number for the state of a game: every moving body in play (the craft,
// the grunts, the bullets: pose, velocity and layer), the score and the random
// generator's state. Pooled members waiting for their next life and the parts
// cut loose from grunts (which touch nothing) are left out: they carry over
// from earlier games without changing the next one. Bodies are summed, not chained, so the number does not
// depend on the order the scene happens to hold them in. Allocates nothing.
class StateChecksum {
public:
    static uint64_t Of(Engine::Runtime& world, int32_t score);
};

} // namespace Quillfen::Replay
