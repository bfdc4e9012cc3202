#pragma once

namespace Engine {
class Collider;
}

namespace General::Interface {

// Something that reacts when another body touches it: the player's craft, a
// grunt's body and spikes, a grunt's bullets. `hitter` is the other party's
// collider; what hit, and how hard, the receiver reads from its object (a
// bullet's damage, stopping power and direction).
class IHittable {
public:
    virtual ~IHittable() = default;
    virtual void OnGotHit(Engine::Collider* hitter) = 0;
};

} // namespace General::Interface
