#pragma once

#include "enemies/BaseSawGruntSpike.h"

namespace Quillfen {

// A spike of the craft's shield. Bullets pass it by; only a hit on the craft
// breaks one, as a plain break that raises OnKilled.
class CharacterSpike : public BaseSawGruntSpike {
public:
    using BaseSawGruntSpike::BaseSawGruntSpike;

    void OnGotHit(Engine::Collider* hitter) override;
    // Breaks the spike with stopping power 1.
    void OnHit();
};

} // namespace Quillfen
