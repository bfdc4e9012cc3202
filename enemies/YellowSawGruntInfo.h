#pragma once

#include "enemies/BaseSawGruntInfo.h"

namespace Quillfen {

// A yellow grunt's record: its gun and the bullets it fires.
class YellowSawGruntInfo : public BaseSawGruntInfo {
public:
    YellowSawGruntInfo() = default;
    // Every base field copied; the yellow fields are left for the spawner to fill.
    explicit YellowSawGruntInfo(const BaseSawGruntInfo& baseData) : BaseSawGruntInfo(baseData) {}

    // Gun
    Engine::Color MuzzleColor{0.0f, 0.0f, 0.0f, 0.0f};
    float FireRate = 0.0f; // shots per minute
    float Recoil = 0.0f;
    float RotationSmoothing = 0.0f; // seconds
    float GunActiveRadius = 0.0f;
    // Bullet
    const Engine::Gradient* BulletTrailColor = nullptr;
    float BulletTrailDuration = 0.0f;
    float BulletDamage = 0.0f;
    float BulletStoppingPower = 0.0f;
    float BulletMovementSpeed = 0.0f;
    float BulletMovementSmoothing = 0.0f;
};

} // namespace Quillfen
