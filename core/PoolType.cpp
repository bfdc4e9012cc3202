/*
 * Translates pool types to names and back through one table. A name's position is its enum value,
 * so a new type needs its name at the matching index.
 */
#include "core/PoolType.h"

#include <array>

namespace ObjectPooling {

namespace {
constexpr std::array<std::string_view, 13> NAMES = {
    "BaseBullet",     "BaseTransformBoundBullet",
    "BaseSawGrunt",   "BaseTransformBoundSawGrunt",
    "PurpleSawGrunt", "GreenSawGrunt",
    "BlueSawGrunt",   "YellowSawGrunt",
    "RedSawGrunt",    "WhiteSawGrunt",
    "AudioSource",    "BaseIndicator",
    "GruntBullet",
};
} // namespace

std::string_view PoolTypeName(PoolType type) {
    // A negative value turns into a huge index and so also ends up as "Unknown".
    const auto index = static_cast<size_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

std::optional<PoolType> PoolTypeFromName(std::string_view name) {
    // The match is exact, including case.
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<PoolType>(i);
    return std::nullopt;
}

} // namespace ObjectPooling
