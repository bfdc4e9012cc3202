#pragma once

#include "core/PoolType.h"
#include "platform/scene/ObjectTemplate.h"

#include <cstdint>
#include <string>

namespace ObjectPooling {

// The description of one pool (a tuning asset): what each member is made
// from, the registry key, the fixed member count and the holder's name.
class PoolInfo {
public:
    PoolInfo() = default;
    PoolInfo(Engine::ObjectTemplate objectTemplate, ObjectPooling::PoolType poolType, int32_t poolCount,
             std::string poolName = "PoolInfo")
        : _template(std::move(objectTemplate)), _poolType(poolType), _poolCount(poolCount),
          _poolName(std::move(poolName)) {}

    const Engine::ObjectTemplate& Template() const { return _template; }
    ObjectPooling::PoolType PoolType() const { return _poolType; }
    int32_t PoolCount() const { return _poolCount; }
    const std::string& PoolName() const { return _poolName; }

private:
    Engine::ObjectTemplate _template;
    ObjectPooling::PoolType _poolType = ObjectPooling::PoolType::BaseBullet;
    int32_t _poolCount = 0;
    std::string _poolName = "PoolInfo";
};

} // namespace ObjectPooling
