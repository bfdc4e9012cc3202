#pragma once

#include "platform/events/Event.h"
#include "player/ExplosionEffects.h"

namespace Quillfen {

struct CharacterInfo;

// What the craft's shooter asks of its spike shield: take the craft's tuning,
// switch on and off, break a spike for a hit, and tell the shooter which blast
// to set off whenever the shield comes up, loses a spike or goes down.
class ICharacterSpikeManager {
public:
    virtual ~ICharacterSpikeManager() = default;

    // Stores the tuning and applies it to the spikes.
    virtual void SetCharacterInfo(const CharacterInfo* characterInfo) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    // Breaks one spike; whether any spike is left unbroken afterwards.
    virtual bool DamageASpike() = 0;

    Engine::Event<ExplosionEffects> OnExplosion;
};

} // namespace Quillfen
