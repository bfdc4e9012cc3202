/*
 * Converts audio events to names and back through one table indexed by the enumerator's value, so
 * the table's order must follow the enumeration.
 */
#include "audio/EventClipType.h"

#include <array>

namespace General::Audio {

namespace {
constexpr std::array<std::string_view, EVENT_CLIP_TYPE_COUNT> NAMES = {
    "AmbientMusic",     "BulletShoot",     "BulletTravel",       "SpikeKill",     "GruntKill",
    "GameSoundtrack",   "BulletTimeStart", "BulletTimeEnd",      "GunUnlock",     "PlayerHit",
    "ButtonPress",      "PlayerDeath",     "ShieldActive",       "ShieldHit",     "ShieldDestroyed",
    "EnemyBulletShoot", "BulletHitBullet", "FirstRunSoundtrack", "AmbientSounds",
};
} // namespace

std::string_view EventClipTypeName(Enums::EventClipType type) {
    // The unsigned cast turns a negative value into a huge index, so one comparison rejects both
    // ends.
    const auto index = static_cast<uint32_t>(type);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

std::optional<Enums::EventClipType> EventClipTypeFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<Enums::EventClipType>(i);
    // Matching is exact and case-sensitive; "Unknown" is not in the table, so it ends here too.
    return std::nullopt;
}

} // namespace General::Audio
