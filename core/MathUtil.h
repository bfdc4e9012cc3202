#pragma once

namespace General {

class MathUtil {
public:
    // A squared length at or below this, or a smoothing time below it, counts as zero.
    static constexpr float MIN_FLOAT_ZERO_CHECK = 0.001f;

    // An approximate square root without refinement: exact at powers of four,
    // otherwise at most about 6.1% high. Used on the per-step movement path.
    static float FastSqrt(float z);
};

} // namespace General
