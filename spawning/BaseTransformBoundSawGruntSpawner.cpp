/*
 * Adds a centre and a distance limit to the parameters each grunt gets on revival.
 */
#include "spawning/BaseTransformBoundSawGruntSpawner.h"

#include "enemies/BaseTransformBoundSawGrunt.h"

namespace Quillfen {

void BaseTransformBoundSawGruntSpawner::InitializeSawPool() {
    LookUpSawPool(ObjectPooling::PoolType::BaseTransformBoundSawGrunt);
}

void BaseTransformBoundSawGruntSpawner::ApplyParametersToSpawnedSawGrunt(BaseSawGrunt& sawGrunt) {
    BaseSawGruntSpawner::ApplyParametersToSpawnedSawGrunt(sawGrunt);
    // A pool member of another type keeps the base parameters and simply gets no leash.
    auto* bound = dynamic_cast<BaseTransformBoundSawGrunt*>(&sawGrunt);
    if (!bound) return;
    bound->SetCentralTransform(Target());
    bound->SetMaxAllowedDistanceFromTransform(_maxAllowedDistanceFromTransform);
}

} // namespace Quillfen
