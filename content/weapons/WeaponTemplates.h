#pragma once

namespace Quillfen::Content {

class GameSprites;

// The craft's bullet and the effects its guns and bullets play, as object
// templates in the TemplateLibrary: "PlayerBullet" (a warm white capsule with a
// short glowing trail, a trigger on the "PlayerBullet" layer, sparks where it
// dies), "MuzzleFlash" and "PlayerBulletDeath".
class WeaponTemplates {
public:
    static constexpr const char* PLAYER_BULLET = "PlayerBullet";
    static constexpr const char* MUZZLE_FLASH = "MuzzleFlash";
    static constexpr const char* PLAYER_BULLET_DEATH = "PlayerBulletDeath";

    // The craft's bullet: how fast it flies and how far from its gun it may get.
    static constexpr float BULLET_SPEED = 26.0f; // world units per second; 0.52 a 50 Hz step
    // In bullet time the bullets fly on unscaled time; the factor keeps their
    // speed on screen what it is at normal time (the bullet-time scale is 1/4).
    static constexpr float BULLET_SPEED_MULTIPLIER_ON_UNSCALED_TIME = 4.0f;
    static constexpr float BULLET_MAX_DISTANCE = 28.0f; // beyond the arena's diagonal: walls stop it first
    static constexpr float BULLET_DAMAGE = 1.0f;
    static constexpr float BULLET_STOPPING_POWER = 2.0f;
    static constexpr float BULLET_RADIUS = 0.08f;

    static void Register(const GameSprites& sprites);
};

} // namespace Quillfen::Content
