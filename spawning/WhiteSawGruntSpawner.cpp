/*
 * Selects the white pool; everything else is inherited.
 */
#include "spawning/WhiteSawGruntSpawner.h"

namespace Quillfen {

void WhiteSawGruntSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::WhiteSawGrunt); }

} // namespace Quillfen
