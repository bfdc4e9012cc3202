/*
 * Selects the purple pool; everything else is inherited.
 */
#include "spawning/PurpleSawSpawner.h"

namespace Quillfen {

void PurpleSawSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::PurpleSawGrunt); }

} // namespace Quillfen
