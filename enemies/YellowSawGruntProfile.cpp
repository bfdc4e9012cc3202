/*
 * Takes a yellow grunt's gun and bullet tuning from the settings at construction and stamps it
 * onto records. DrawRecord gets the base part from DrawInfo() and hands it to MakeInfo, which adds
 * the yellow fields unchanged.
 */
#include "enemies/YellowSawGruntProfile.h"

#include <utility>

namespace Quillfen {

YellowSawGruntProfile::YellowSawGruntProfile(const YellowSawGruntProfileSettings& settings, std::string name)
    : BaseSawGruntProfile(settings.base, std::move(name)), _muzzleColor(settings.muzzleColor),
      _fireRate(settings.fireRate), _recoil(settings.recoil), _rotationSmoothing(settings.rotationSmoothing),
      _gunActiveRadius(settings.gunActiveRadius), _bulletTrailColor(settings.bulletTrailColor),
      _bulletTrailDuration(settings.bulletTrailDuration), _bulletDamage(settings.bulletDamage),
      _bulletStoppingPower(settings.bulletStoppingPower), _bulletMovementSpeed(settings.bulletMovementSpeed),
      _bulletMovementSmoothing(settings.bulletMovementSmoothing) {}

YellowSawGruntInfo YellowSawGruntProfile::MakeInfo(const BaseSawGruntInfo& baseData) const {
    // The base part comes over whole; a yellow field not assigned below would keep its default of
    // 0 or null.
    YellowSawGruntInfo info(baseData);
    info.MuzzleColor = _muzzleColor;
    info.FireRate = _fireRate;
    info.Recoil = _recoil;
    info.GunActiveRadius = _gunActiveRadius;
    info.RotationSmoothing = _rotationSmoothing;
    // Points at the gradient inside this profile, so the record must not be used after the profile
    // is gone.
    info.BulletTrailColor = BulletTrailColor();
    info.BulletTrailDuration = _bulletTrailDuration;
    info.BulletMovementSpeed = _bulletMovementSpeed;
    info.BulletMovementSmoothing = _bulletMovementSmoothing;
    info.BulletDamage = _bulletDamage;
    info.BulletStoppingPower = _bulletStoppingPower;
    return info;
}

SawGruntInfoRecord YellowSawGruntProfile::DrawRecord() const { return MakeInfo(DrawInfo()); }

} // namespace Quillfen
