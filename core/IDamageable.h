#pragma once

#include "platform/math/Vector2.h"

namespace General::Interface {

// Something with hit points: takes `damage` from a blow of strength `pushBack`
// along the unit vector `direction`.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void OnDamaged(float damage, float pushBack, Engine::Vector2 direction) = 0;
};

} // namespace General::Interface
