/*
 * Selects the blue pool and has the base class's template turn each base draw into a record of the
 * blue profile.
 */
#include "spawning/BlueSawGruntSpawner.h"

#include "enemies/BlueSawGruntProfile.h"

namespace Quillfen {

void BlueSawGruntSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::BlueSawGrunt); }

SawGruntInfoRecord BlueSawGruntSpawner::GetSawGruntVariant(const BaseSawGruntProfile*& profile) {
    return GetColourVariant<BlueSawGruntProfile>(profile);
}

} // namespace Quillfen
