#pragma once

#include "core/IHittable.h"
#include "platform/scene/Component.h"

namespace Quillfen {

class BaseSawGruntSpike;

// Where a spike touches while it sits on its saw: a collider of the grunt's own
// body that turns with the saw, on an object beside the spike's. A hit on it
// is a hit on the spike.
class BaseSawGruntSpikeHitbox : public Engine::Component, public General::Interface::IHittable {
public:
    explicit BaseSawGruntSpikeHitbox(BaseSawGruntSpike* spike = nullptr) : _spike(spike) {}

    void SetSpike(BaseSawGruntSpike* spike) { _spike = spike; }
    BaseSawGruntSpike* Spike() const { return _spike; }
    void OnGotHit(Engine::Collider* hitter) override;

private:
    BaseSawGruntSpike* _spike;
};

} // namespace Quillfen
