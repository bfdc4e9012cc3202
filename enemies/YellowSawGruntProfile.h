/*
 * Separates what a yellow grunt is tuned with from what it carries: the settings are filled in
 * first, the profile copies them once, and records are then made from the profile. Nothing here
 * changes the yellow values after construction, so later edits to a settings object don't reach an
 * existing profile.
 */
#pragma once

#include "enemies/BaseSawGruntProfile.h"
#include "enemies/YellowSawGruntInfo.h"

#include <optional>

namespace Quillfen {

// Left at its defaults, it gives a profile with zero yellow numbers and no trail gradient.
struct YellowSawGruntProfileSettings {
    BaseSawGruntProfileSettings base;
    // Gun
    Engine::Color muzzleColor{0.0f, 0.0f, 0.0f, 0.0f};
    // For example, 120 means one shot every 0.5 seconds.
    float fireRate = 0.0f; // shots per minute
    float recoil = 0.0f;
    float rotationSmoothing = 0.0f; // seconds
    float gunActiveRadius = 0.0f;
    // Bullet
    std::optional<Engine::Gradient> bulletTrailColor;
    float bulletTrailDuration = 0.0f;
    float bulletDamage = 0.0f;
    float bulletStoppingPower = 0.0f;
    float bulletMovementSpeed = 0.0f;
    float bulletMovementSmoothing = 0.0f;
};

// The profile of yellow grunts, which turn a gun on the player and shoot.
class YellowSawGruntProfile : public BaseSawGruntProfile {
public:
    explicit YellowSawGruntProfile(const YellowSawGruntProfileSettings& settings = {},
                                   std::string name = "YellowSawGruntProfile");

    // A yellow record made from `baseData`, with the gun and bullet fields copied from the profile.
    YellowSawGruntInfo MakeInfo(const BaseSawGruntInfo& baseData) const;
    // Fresh base values from DrawInfo(), completed by MakeInfo.
    SawGruntInfoRecord DrawRecord() const override;

    Engine::Color MuzzleColor() const { return _muzzleColor; }
    float FireRate() const { return _fireRate; }
    float Recoil() const { return _recoil; }
    float RotationSmoothing() const { return _rotationSmoothing; }
    float GunActiveRadius() const { return _gunActiveRadius; }
    // Null when the settings gave no gradient; otherwise the profile keeps ownership and the
    // pointer lasts no longer than it does.
    const Engine::Gradient* BulletTrailColor() const {
        return _bulletTrailColor ? &*_bulletTrailColor : nullptr;
    }
    float BulletTrailDuration() const { return _bulletTrailDuration; }
    float BulletDamage() const { return _bulletDamage; }
    float BulletStoppingPower() const { return _bulletStoppingPower; }
    float BulletMovementSpeed() const { return _bulletMovementSpeed; }
    float BulletMovementSmoothing() const { return _bulletMovementSmoothing; }

protected:
    Engine::Color _muzzleColor;
    // The plain floats have no initialisers, so the constructor must set each one.
    float _fireRate;
    float _recoil;
    float _rotationSmoothing;
    float _gunActiveRadius;
    std::optional<Engine::Gradient> _bulletTrailColor;
    float _bulletTrailDuration;
    float _bulletDamage;
    float _bulletStoppingPower;
    float _bulletMovementSpeed;
    float _bulletMovementSmoothing;
};

} // namespace Quillfen
