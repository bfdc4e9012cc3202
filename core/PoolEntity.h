#pragma once

#include "core/IPoolable.h"
#include "core/PoolInfo.h"

#include <span>
#include <vector>

namespace Engine {
class Runtime;
class Transform;
} // namespace Engine

namespace ObjectPooling {

// One pool: a fixed array of members made once by Generate. Requests scan
// from index 0, so low indices are reused first; handing a member out does
// not reserve it (its own OnSpawn makes it busy). A member handed out, or put
// back to dormant, has its routines ended first.
class PoolEntity {
public:
    PoolEntity(const ObjectPooling::PoolInfo* info, Engine::Transform* holder)
        : _info(info), _poolHolder(holder) {}

    void Generate();
    // The first free member, or none.
    IPoolable* GetSpawanable();
    // Fills `spawned` from slot 0 with up to `requiredCount` free members; returns how many.
    int GetSpawanable(int requiredCount, std::span<IPoolable*> spawned);
    // Every member back to dormant, in array order.
    void Reset();

    const ObjectPooling::PoolInfo* PoolInfo() const { return _info; }
    bool IsGenerated() const { return _generated; }
    int MemberCount() const { return static_cast<int>(_pool.size()); }
    // Free or not; for watching every member, never for handing one out.
    IPoolable* Member(int index) const { return _pool[static_cast<size_t>(index)]; }

private:
    static void EndPreviousLife(IPoolable& member);
    static IPoolable* HandOut(IPoolable* member);
    // Whether the template's root carries an IPoolable, for a pool that makes no member to ask.
    bool TemplateIsPoolable(Engine::Runtime& world) const;

    const ObjectPooling::PoolInfo* _info;
    Engine::Transform* _poolHolder;
    std::vector<IPoolable*> _pool;
    bool _generated = false;
};

} // namespace ObjectPooling
