#include "core/MathUtil.h"

#include <bit>
#include <cstdint>

namespace General {

float MathUtil::FastSqrt(float z) {
    if (z == 0.0f) return 0.0f;
    // Halving the exponent: subtract one from it, shift, and re-bias.
    int32_t bits = std::bit_cast<int32_t>(z);
    bits -= 1 << 23;
    bits >>= 1;
    bits += 1 << 29;
    return std::bit_cast<float>(bits);
}

} // namespace General
