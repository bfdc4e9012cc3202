#include "content/weapons/BulletPoolSize.h"

#include "content/GameScene.h"
#include "content/weapons/WeaponTemplates.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

int32_t BulletPoolSize::Required(int gunCount, float fireRate, float fireRateMultiplierOnUnscaledTime) {
    using W = WeaponTemplates;
    const float diagonal = 2.0f * std::sqrt(2.0f) * GameScene::HALF_SIZE;
    const float longestFlight = std::min(diagonal, W::BULLET_MAX_DISTANCE) / W::BULLET_SPEED;
    // Faster bullets live shorter, so bullet time needs more only if the rate grows faster than the speed.
    const float bulletTimeFactor =
        fireRateMultiplierOnUnscaledTime / W::BULLET_SPEED_MULTIPLIER_ON_UNSCALED_TIME;
    const float shotsPerSecond = fireRate * std::max(1.0f, bulletTimeFactor) / 60.0f;
    // One more per gun: a bullet is fired in the step its predecessor dies in.
    const auto perGun = static_cast<int32_t>(std::ceil(shotsPerSecond * longestFlight)) + 1;
    return std::max(0, gunCount) * perGun;
}

} // namespace Quillfen::Content
