#include "player/CraftExplosions.h"

#include "core/Constants.h"
#include "movement/TopDownMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/ISawGruntBody.h"

namespace Quillfen {

void CraftExplosions::Prepare(const Engine::PhysicsBody* body, Engine::LayerMask layers) {
    _body = body;
    _layers = layers;
    _found.assign(Constants::MAX_EXPLOSION_EFFECTED, nullptr);
    _results.assign(static_cast<size_t>(RESULT_SETS * Constants::MAX_EXPLOSION_EFFECTED), nullptr);
    _resultOwners.assign(RESULT_SETS, 0);
}

void CraftExplosions::SetOff(const ExplosionEffects& effects) {
    if (_resultOwners.empty()) return;
    const int set = ClaimResultSet();
    _resultOwners[static_cast<size_t>(set)] = ++_explosionCount;
    _owner.StartRoutine(SetOffRoutine(effects, _explosionCount, set));
}

// A free set, or else the one of the oldest blast still at work.
int CraftExplosions::ClaimResultSet() const {
    size_t chosen = 0;
    for (size_t set = 0; set < _resultOwners.size(); ++set) {
        if (_resultOwners[set] == 0) return static_cast<int>(set);
        if (_resultOwners[set] < _resultOwners[chosen]) chosen = set;
    }
    return static_cast<int>(chosen);
}

Engine::Vector2 CraftExplosions::Centre() const {
    return _body ? _body->Position() : _owner.GetTransform().Position();
}

int CraftExplosions::FindResults(float radius, int set) {
    const int found = _owner.World().Physics().OverlapCircle(Centre(), radius, _layers, _found.data(),
                                                             Constants::MAX_EXPLOSION_EFFECTED);
    const size_t first = static_cast<size_t>(set) * Constants::MAX_EXPLOSION_EFFECTED;
    for (int i = 0; i < found; ++i) _results[first + static_cast<size_t>(i)] = _found[static_cast<size_t>(i)];
    return found;
}

Engine::Routine CraftExplosions::SetOffRoutine(ExplosionEffects effects, uint32_t explosion, int set) {
    const size_t slot = static_cast<size_t>(set);
    const int found = FindResults(effects.Radius, set);
    for (int i = 0; i < found; ++i) {
        // Only more blasts at once than there are sets take a list from a blast still at work.
        if (_resultOwners[slot] != explosion) co_return;
        const size_t result = slot * Constants::MAX_EXPLOSION_EFFECTED + static_cast<size_t>(i);
        if (!PushAndDamageGrunt(_results[result].Get(), effects)) continue;
        co_await Engine::NextFrame{};
    }
    if (_resultOwners[slot] == explosion) _resultOwners[slot] = 0;
}

// Whether a grunt was there to take the blast. A collider switched off since the
// search belongs to a grunt that has died meanwhile: hurting it again would kill it twice.
bool CraftExplosions::PushAndDamageGrunt(Engine::Collider* collider, const ExplosionEffects& effects) {
    if (!collider || !collider->IsTouchable()) return false;
    ISawGruntBody* grunt = collider->Object().GetComponent<ISawGruntBody>();
    General::Movement::TopDownMovement* movement = grunt ? grunt->Movement() : nullptr;
    if (!movement) return false;
    const Engine::Vector2 direction = (movement->Position() - Centre()).Normalized();
    movement->AddImpulse(direction * effects.Pushback);
    grunt->OnExplosionDamage(effects.Damage, effects.Pushback, direction);
    return true;
}

} // namespace Quillfen
