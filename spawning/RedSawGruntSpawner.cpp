/*
 * Selects the red pool and has the base class's template turn each base draw into a record of the
 * red profile.
 */
#include "spawning/RedSawGruntSpawner.h"

#include "enemies/RedSawGruntProfile.h"

namespace Quillfen {

void RedSawGruntSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::RedSawGrunt); }

SawGruntInfoRecord RedSawGruntSpawner::GetSawGruntVariant(const BaseSawGruntProfile*& profile) {
    return GetColourVariant<RedSawGruntProfile>(profile);
}

} // namespace Quillfen
