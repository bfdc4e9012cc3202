#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace General::Audio {

struct Enums {
    // The audio events: every place that wants a sound names one of these.
    enum class EventClipType : int32_t {
        AmbientMusic = 0,
        BulletShoot = 1,
        BulletTravel = 2,
        SpikeKill = 3,
        GruntKill = 4,
        GameSoundtrack = 5,
        BulletTimeStart = 6,
        BulletTimeEnd = 7,
        GunUnlock = 8,
        PlayerHit = 9,
        ButtonPress = 10,
        PlayerDeath = 11,
        ShieldActive = 12,
        ShieldHit = 13,
        ShieldDestroyed = 14,
        EnemyBulletShoot = 15,
        BulletHitBullet = 16,
        FirstRunSoundtrack = 17,
        AmbientSounds = 18,
    };
};

constexpr int EVENT_CLIP_TYPE_COUNT = 19;

// The enumeration name ("GunUnlock"); "Unknown" outside the enumeration.
std::string_view EventClipTypeName(Enums::EventClipType type);
std::optional<Enums::EventClipType> EventClipTypeFromName(std::string_view name);

} // namespace General::Audio
