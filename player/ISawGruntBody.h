#pragma once

#include "platform/math/Vector2.h"

namespace General::Movement {
class TopDownMovement;
}

namespace Quillfen {

// What the craft's explosions push and damage: a saw grunt's body, found on the
// object of the collider an explosion's circle meets.
class ISawGruntBody {
public:
    virtual ~ISawGruntBody() = default;

    // The grunt's movement; none while it has not got one.
    virtual General::Movement::TopDownMovement* Movement() const = 0;
    // Area damage; `direction` is a unit vector pointing away from the blast.
    virtual void OnExplosionDamage(float damage, float stoppingPower, Engine::Vector2 direction) = 0;
};

} // namespace Quillfen
