/*
 * Passes each hit on to the linked spike; without one, nothing happens.
 */
#include "enemies/BaseSawGruntSpikeHitbox.h"

#include "enemies/BaseSawGruntSpike.h"

namespace Quillfen {

void BaseSawGruntSpikeHitbox::OnGotHit(Engine::Collider* hitter) {
    if (_spike) _spike->OnGotHit(hitter);
}

} // namespace Quillfen
