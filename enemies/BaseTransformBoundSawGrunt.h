#pragma once

#include "enemies/BaseSawGrunt.h"
#include "platform/scene/Ref.h"

namespace Quillfen {

struct BaseTransformBoundSawGruntSettings {
    BaseSawGruntSettings grunt;
    // Center Boundation
    Engine::Transform* centralTransform = nullptr;
    float maxAllowedDistanceFromTransform = 0.0f;
};

// A grunt on a leash: one that has strayed at least the allowed distance from
// its central transform (the player) counts as free even while alive, so its
// spawner takes it over and sends it in again from a new spawn point.
class BaseTransformBoundSawGrunt : public BaseSawGrunt {
public:
    explicit BaseTransformBoundSawGrunt(const BaseTransformBoundSawGruntSettings& settings = {});

    // Free when dormant, or when at least the allowed distance from the centre
    // (the distance counts as 0 without a centre).
    bool IsAvailableForSpawn() override;

    // None when unset or when it no longer exists.
    Engine::Transform* CentralTransform() const;
    void SetCentralTransform(Engine::Transform* centralTransform);
    // Also keeps the square.
    void SetMaxAllowedDistanceFromTransform(float distance);
    float MaxAllowedDistanceFromTransformSquared() const { return _maxAllowedDistanceFromTransformSquared; }

protected:
    void Start() override;

private:
    float DistanceFromCentreSquared() const;

    Engine::Ref<Engine::SceneObject> _centralTransform;
    float _maxAllowedDistanceFromTransform;
    float _maxAllowedDistanceFromTransformSquared = 0.0f;
};

} // namespace Quillfen
