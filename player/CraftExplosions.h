#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "player/ExplosionEffects.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
class Component;
class PhysicsBody;
} // namespace Engine

namespace Quillfen {

// The craft's area blasts: each finds the grunts inside its circle around the
// craft, then pushes and damages them one per frame, from the frame it is set
// off on. Its routines run on the owner.
class CraftExplosions {
public:
    // Blasts that may work through their grunts at the same time, each with its own list.
    static constexpr int RESULT_SETS = 8;

    explicit CraftExplosions(Engine::Component& owner) : _owner(owner) {}

    // Makes the lists (until then no blast goes off). The blasts centre on
    // `body`, or on the owner's transform without one, and meet `layers`.
    void Prepare(const Engine::PhysicsBody* body, Engine::LayerMask layers);
    void SetOff(const ExplosionEffects& effects);

private:
    int ClaimResultSet() const;
    Engine::Vector2 Centre() const;
    // Searches the blast's circle and keeps what it found in result set `set`; returns how many.
    int FindResults(float radius, int set);
    bool PushAndDamageGrunt(Engine::Collider* collider, const ExplosionEffects& effects);
    Engine::Routine SetOffRoutine(ExplosionEffects effects, uint32_t explosion, int set);

    Engine::Component& _owner;
    const Engine::PhysicsBody* _body = nullptr;
    Engine::LayerMask _layers;
    // The overlap query's buffer. Each blast then keeps what it found in a set
    // of its own, so a blast set off while an earlier one still works through
    // its grunts (one a frame) leaves the earlier one's list alone; only with
    // more than RESULT_SETS blasts at work does the oldest lose its rest.
    std::vector<Engine::Collider*> _found;
    std::vector<Engine::Ref<Engine::Collider>> _results;
    std::vector<uint32_t> _resultOwners;
    uint32_t _explosionCount = 0;
};

} // namespace Quillfen
