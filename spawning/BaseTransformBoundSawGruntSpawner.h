#pragma once

#include "spawning/BaseSawGruntSpawner.h"

namespace Quillfen {

struct BaseTransformBoundSawGruntSpawnerSettings {
    BaseSawGruntSpawnerSettings spawner;
    // Center Boundation
    float maxAllowedDistanceFromTransform = 30.0f; // the leash given to every grunt sent out
};

// A spawner whose grunts are leashed to its target: a grunt that strays too
// far from the player counts as free, so the spawner takes it back and sends it
// in again from a new spawn point.
class BaseTransformBoundSawGruntSpawner : public BaseSawGruntSpawner {
public:
    explicit BaseTransformBoundSawGruntSpawner(const BaseTransformBoundSawGruntSpawnerSettings& settings = {})
        : BaseSawGruntSpawner(settings.spawner),
          _maxAllowedDistanceFromTransform(settings.maxAllowedDistanceFromTransform) {}

protected:
    void InitializeSawPool() override;
    void ApplyParametersToSpawnedSawGrunt(BaseSawGrunt& sawGrunt) override;

private:
    float _maxAllowedDistanceFromTransform;
};

} // namespace Quillfen
