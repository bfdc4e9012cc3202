/*
 * Points a pool of arrows at the colliders found around this object. Awake takes the arrows from
 * the pool and attaches them here; each Update then hands nearby targets to the free ones before
 * updating them all. Reset stops this and returns the arrows to their first parent.
 */
#include "player/CharacterIndicator.h"

#include "core/ObjectPool.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/BaseGruntIndicator.h"

#include <algorithm>

namespace Quillfen {

using General::Base::BaseIndicator;

void CharacterIndicator::Awake() {
    // Stored first, because SetupIndicator attaches the arrows to it.
    _transform = &GetTransform();
    TakeIndicators();
}

// Without a pool it logs an error and leaves the list empty, so Update finds no free arrow and
// never searches.
void CharacterIndicator::TakeIndicators() {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    ObjectPooling::PoolEntity* pool =
        pools ? pools->GetPoolEntity(ObjectPooling::PoolType::BaseIndicator) : nullptr;
    if (!pool || !pool->PoolInfo()) {
        Engine::Log::Error("Pool not instantiated");
        return;
    }
    const int count = std::max(0, pool->PoolInfo()->PoolCount());
    // Also the search's result buffer: one entry per pool member, so a search never returns more
    // than the arrows could use.
    _indicatedTargets.assign(static_cast<size_t>(count), nullptr);
    std::vector<ObjectPooling::IPoolable*> taken(static_cast<size_t>(count), nullptr);
    const int placed = pool->GetSpawanable(count, taken);
    _indicators.reserve(static_cast<size_t>(placed));
    // Only the first `placed` entries were filled; with 8 asked for and 5 placed, the last 3 stay
    // null.
    for (int i = 0; i < placed; ++i) {
        if (auto* indicator = dynamic_cast<BaseIndicator*>(taken[static_cast<size_t>(i)])) {
            SetupIndicator(*indicator);
            _indicators.push_back(indicator);
        }
    }
}

// An arrow of another kind is still used, just without a maximum distance.
void CharacterIndicator::SetupIndicator(BaseIndicator& indicator) {
    indicator.SetIsVisible(false);
    indicator.SetFadeDelay(INDICATOR_FADE_DURATION);
    indicator.SetPivot(_transform);
    if (auto* gruntIndicator = dynamic_cast<BaseGruntIndicator*>(&indicator))
        gruntIndicator->SetMaxDistanceSquared(MAX_DISTANCE * MAX_DISTANCE);
    else
        Engine::Log::Warning("CharacterIndicator: an indicator of the pool is not a BaseGruntIndicator.");
}

void CharacterIndicator::Update() {
    if (!_isAlive) return;
    // Targets come first, so a newly given one is already handled in this frame's arrow update.
    AssignTargets();
    UpdateIndicators();
}

void CharacterIndicator::AssignTargets() {
    // With every arrow following a grunt, what the search finds would go nowhere.
    const bool anyFree = std::any_of(_indicators.begin(), _indicators.end(),
                                     [](const BaseIndicator* indicator) { return !indicator->Target(); });
    if (!anyFree) return;
    const int found =
        World().Physics().OverlapCircle(_transform->Position(), MAX_DISTANCE, _checkingLayer,
                                        _indicatedTargets.data(), static_cast<int>(_indicatedTargets.size()));
    // Free arrows take the results in the order found; a grunt another arrow
    // already follows is not skipped.
    int next = 0;
    // With the first arrow busy, two free and two results, the second arrow takes result 0 and the
    // third result 1.
    for (BaseIndicator* indicator : _indicators) {
        if (next >= found) break;
        if (indicator->Target()) continue;
        indicator->SetTarget(&_indicatedTargets[static_cast<size_t>(next++)]->GetTransform());
    }
}

void CharacterIndicator::UpdateIndicators() {
    for (BaseIndicator* indicator : _indicators) indicator->OnUpdate();
}

void CharacterIndicator::Reset() {
    _isAlive = false;
    for (BaseIndicator* indicator : _indicators) {
        // The target is dropped while the arrow is still attached here, before it goes back to its
        // holder.
        indicator->SetTarget(nullptr);
        indicator->SetPivot(indicator->InitialPivot());
    }
}

void CharacterIndicator::OnDestroy() {
    // Skipped after a Reset, since arrows already handed back may have been taken by someone else.
    if (_isAlive) Reset();
}

} // namespace Quillfen
