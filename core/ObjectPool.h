#pragma once

#include "core/PoolEntity.h"
#include "core/PoolInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace ObjectPooling {

// The registry of pools, one per description, made once when the registry is
// created and kept for the rest of the run (it survives scene loads; a later
// duplicate destroys itself and leaves the first one's pools alone).
class ObjectPool : public Engine::Component {
public:
    explicit ObjectPool(std::vector<ObjectPooling::PoolInfo> pools = {}) : _pools(std::move(pools)) {}

    static ObjectPool* Instance() { return _instance.Get(); }

    // None when no description declared this type.
    PoolEntity* GetPoolEntity(PoolType poolType) const;

    void Awake() override;

private:
    void GeneratePools();

    static Engine::Ref<ObjectPool> _instance;

    std::vector<ObjectPooling::PoolInfo> _pools;
    std::unordered_map<PoolType, std::unique_ptr<PoolEntity>> _poolLookup;
};

} // namespace ObjectPooling
