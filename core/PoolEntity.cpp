/*
 * Makes a pool's members in one go and hands out free ones on request. Generate must succeed
 * first: until it sets _generated, both GetSpawanable overloads log an error and give nothing.
 * Whether a member is free is asked of the member at each scan, so no list of used ones has to be
 * kept in step.
 */
#include "core/PoolEntity.h"

#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace ObjectPooling {

void PoolEntity::Generate() {
    if (!_info) {
        Engine::Log::Error("PoolInfo not provided.");
        return;
    }
    Engine::Runtime& world = _poolHolder->Object().World();
    const auto refuse = [this] {
        Engine::Log::Error("The template of pool '" + _info->PoolName() +
                           "' does not implement the IPoolable interface.");
    };
    // A negative count is treated as zero. An empty pool has no member to check, so a trial
    // instance tests the template instead.
    const int count = std::max(0, _info->PoolCount());
    if (count == 0 && !TemplateIsPoolable(world)) {
        refuse();
        return;
    }
    // Members gather in a local list, so a refused template leaves _pool as it was and _generated
    // unset.
    std::vector<IPoolable*> members;
    members.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* instance = world.Instantiate(_info->Template(), _poolHolder);
        IPoolable* member = instance->GetComponent<IPoolable>();
        if (!member) {
            world.Destroy(instance);
            // The failing instance is not in the list yet and is destroyed separately above.
            for (IPoolable* made : members) world.Destroy(made->GetSpawnableObject());
            refuse();
            return;
        }
        member->OnInstantiated();
        members.push_back(member);
    }
    _pool = std::move(members);
    _generated = true;
}

bool PoolEntity::TemplateIsPoolable(Engine::Runtime& world) const {
    // Built under an inactive holder, the trial member never wakes, so it runs
    // no creation call and is gone again at once.
    Engine::SceneObject* trial = world.CreateObject("Trial", _poolHolder);
    trial->SetActive(false);
    const bool poolable =
        world.Instantiate(_info->Template(), &trial->GetTransform())->GetComponent<IPoolable>() != nullptr;
    world.Destroy(trial);
    return poolable;
}

IPoolable* PoolEntity::GetSpawanable() {
    if (!_generated) {
        Engine::Log::Error("Pool not instantiated");
        return nullptr;
    }
    for (IPoolable* member : _pool)
        if (member->IsAvailableForSpawn()) return HandOut(member);
    return nullptr;
}

int PoolEntity::GetSpawanable(int requiredCount, std::span<IPoolable*> spawned) {
    if (!_generated) {
        Engine::Log::Error("Pool not instantiated");
        return 0;
    }
    // Bounded by the buffer as well: asking for 5 with room for 3 looks for 3, and finding 3 gives
    // no warning. A negative request places nothing.
    const int wanted = std::min(requiredCount, static_cast<int>(spawned.size()));
    int placed = 0;
    // One pass that never steps back: a member handed out still counts as free until it is
    // spawned, so restarting the scan could return it twice.
    for (size_t i = 0; i < _pool.size() && placed < wanted; ++i)
        if (_pool[i]->IsAvailableForSpawn()) spawned[static_cast<size_t>(placed++)] = HandOut(_pool[i]);
    if (placed < wanted) Engine::Log::Warning("Required number of items unavailable. Increase Count.");
    return placed;
}

void PoolEntity::Reset() {
    for (IPoolable* member : _pool) {
        // Routines end before the member goes dormant, so none can alter the fresh state
        // afterwards. Busy members are reset too.
        EndPreviousLife(*member);
        member->OnInstantiated();
    }
}

// A free member's routines belong to its last life (a bullet's fade, a grunt's
// death sequence): none may run on into the next one.
void PoolEntity::EndPreviousLife(IPoolable& member) {
    if (Engine::SceneObject* object = member.GetSpawnableObject()) object->World().StopRoutinesBelow(*object);
}

IPoolable* PoolEntity::HandOut(IPoolable* member) {
    EndPreviousLife(*member);
    return member;
}

} // namespace ObjectPooling
