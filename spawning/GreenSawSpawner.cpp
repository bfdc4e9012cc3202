/*
 * Selects the green pool; everything else is inherited.
 */
#include "spawning/GreenSawSpawner.h"

namespace Quillfen {

void GreenSawSpawner::InitializeSawPool() { LookUpSawPool(ObjectPooling::PoolType::GreenSawGrunt); }

} // namespace Quillfen
