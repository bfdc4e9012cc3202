#pragma once

#include <cstdint>

namespace Quillfen::Content {

// How many of the craft's bullets can be alive at once, so that its pool is
// made large enough: an exhausted pool skips shots without a word. A bullet
// lives until it meets a wall or a grunt, so at most as long as it takes to
// cross the arena corner to corner; each gun fires at most one shot per
// 60 / rate seconds of scaled time, and in bullet time at its multiplied rate
// with bullets that fly faster by their own factor.
class BulletPoolSize {
public:
    static int32_t Required(int gunCount, float fireRate, float fireRateMultiplierOnUnscaledTime);
};

} // namespace Quillfen::Content
