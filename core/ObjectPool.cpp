/*
 * Builds the game's pools when the component wakes and then serves them by type. Awake first
 * claims the shared instance, and a component that fails the claim stops there without making any
 * pools. Each pool gets its own holder object below this one.
 */
#include "core/ObjectPool.h"

#include "platform/log/Log.h"
#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace ObjectPooling {

Engine::Ref<ObjectPool> ObjectPool::_instance;

void ObjectPool::Awake() {
    if (!Engine::ClaimPersistentInstance(_instance, *this)) return;
    GeneratePools();
}

void ObjectPool::GeneratePools() {
    _poolLookup.clear();
    for (const ObjectPooling::PoolInfo& info : _pools) {
        if (_poolLookup.count(info.PoolType())) {
            // The first pool of a type stays the one users reach.
            Engine::Log::Warning("Pool type " + std::string(PoolTypeName(info.PoolType())) +
                                 " is described twice; the pool '" + info.PoolName() + "' is ignored.");
            continue;
        }
        Engine::SceneObject* holder = World().CreateObject(info.PoolName(), &GetTransform());
        // The entity keeps a pointer into _pools, so that vector must not grow or be reassigned
        // while the entities live.
        auto entity = std::make_unique<PoolEntity>(&info, &holder->GetTransform());
        entity->Generate();
        // Stored even if Generate refused the template; requests to such a pool log an error and
        // yield nothing.
        _poolLookup.emplace(info.PoolType(), std::move(entity));
    }
}

PoolEntity* ObjectPool::GetPoolEntity(PoolType poolType) const {
    auto it = _poolLookup.find(poolType);
    return it == _poolLookup.end() ? nullptr : it->second.get();
}

} // namespace ObjectPooling
