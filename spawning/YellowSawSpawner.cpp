/*
 * Selects the yellow pool and has the base class's template turn each base draw into a record of
 * the yellow profile.
 */
#include "spawning/YellowSawSpawner.h"

#include "enemies/YellowSawGruntProfile.h"

namespace Quillfen {

void YellowSawSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::YellowSawGrunt); }

SawGruntInfoRecord YellowSawSpawner::GetSawGruntVariant(const BaseSawGruntProfile*& profile) {
    return GetColourVariant<YellowSawGruntProfile>(profile);
}

} // namespace Quillfen
