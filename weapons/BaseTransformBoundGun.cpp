/*
 * Draws bullets from a dedicated pool and, once the base gun has set up a spawned bullet, gives it
 * the gun's fire point as the centre of its range.
 */
#include "weapons/BaseTransformBoundGun.h"

#include "core/ObjectPool.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseTransformBoundBullet.h"

namespace General::Base {

void BaseTransformBoundGun::InitializeBulletPool() {
    ObjectPooling::ObjectPool* registry = ObjectPooling::ObjectPool::Instance();
    SetBulletPool(registry ? registry->GetPoolEntity(ObjectPooling::PoolType::BaseTransformBoundBullet)
                           : nullptr);
}

void BaseTransformBoundGun::SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) {
    BaseGun::SetBulletPropertiesOnSpawn(pooledBullet);
    // A pooled object without this component keeps just the base setup.
    if (auto* bullet = pooledBullet->GetSpawnableObject()->GetComponent<BaseTransformBoundBullet>())
        bullet->SetCentralTransform(FirePoint());
}

} // namespace General::Base
