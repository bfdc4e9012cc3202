#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ObjectPooling {

// The kinds of pool; the key of the pool registry.
enum class PoolType : int32_t {
    BaseBullet = 0,
    BaseTransformBoundBullet = 1,
    BaseSawGrunt = 2,
    BaseTransformBoundSawGrunt = 3,
    PurpleSawGrunt = 4,
    GreenSawGrunt = 5,
    BlueSawGrunt = 6,
    YellowSawGrunt = 7,
    RedSawGrunt = 8,
    WhiteSawGrunt = 9,
    AudioSource = 10,
    BaseIndicator = 11,
    GruntBullet = 12,
};

std::string_view PoolTypeName(PoolType type);
std::optional<PoolType> PoolTypeFromName(std::string_view name);

} // namespace ObjectPooling
