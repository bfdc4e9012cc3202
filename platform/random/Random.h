#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

// The game's one source of randomness. Seeded, so a run can be replayed exactly.
// A small, fast generator (xoshiro128**) whose sequence is the same on every platform.
class Random {
public:
    static void InitState(uint64_t seed);
    // The generator's whole state, which a replay's checksums include.
    struct State {
        uint32_t words[4];
    };
    static State GetState();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    // A uniformly distributed point inside the unit circle.
    static Vector2 InsideUnitCircle();

private:
    static uint32_t Next();
};

} // namespace Engine
