#pragma once

#include "weapons/BaseGun.h"

namespace General::Base {

// A gun whose bullets die once they stray too far from its fire point; it
// draws from the transform-bound bullet pool.
class BaseTransformBoundGun : public BaseGun {
public:
    explicit BaseTransformBoundGun(const BaseGunSettings& settings = {}) : BaseGun(settings) {}

protected:
    void InitializeBulletPool() override;
    void SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) override;
};

} // namespace General::Base
