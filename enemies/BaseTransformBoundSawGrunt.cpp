/*
 * Adds a distance test to the base check for a free grunt, comparing squares and looking the
 * centre up through its handle each time.
 */
#include "enemies/BaseTransformBoundSawGrunt.h"

#include "platform/scene/SceneObject.h"

namespace Quillfen {

BaseTransformBoundSawGrunt::BaseTransformBoundSawGrunt(const BaseTransformBoundSawGruntSettings& settings)
    : BaseSawGrunt(settings.grunt),
      _maxAllowedDistanceFromTransform(settings.maxAllowedDistanceFromTransform) {
    SetCentralTransform(settings.centralTransform);
}

void BaseTransformBoundSawGrunt::Start() {
    // SetMaxAllowedDistanceFromTransform writes the plain distance too, so a value set before
    // Start is squared again here, not lost.
    _maxAllowedDistanceFromTransformSquared =
        _maxAllowedDistanceFromTransform * _maxAllowedDistanceFromTransform;
}

bool BaseTransformBoundSawGrunt::IsAvailableForSpawn() {
    if (BaseSawGrunt::IsAvailableForSpawn()) return true;
    // With a limit of 10 the square is 100, so an offset of (6, 8) gives 36 + 64 = 100 and already
    // counts as strayed.
    return DistanceFromCentreSquared() >= _maxAllowedDistanceFromTransformSquared;
}

Engine::Transform* BaseTransformBoundSawGrunt::CentralTransform() const {
    Engine::SceneObject* centre = _centralTransform.Get();
    return centre ? &centre->GetTransform() : nullptr;
}

void BaseTransformBoundSawGrunt::SetCentralTransform(Engine::Transform* centralTransform) {
    _centralTransform = centralTransform ? &centralTransform->Object() : nullptr;
}

void BaseTransformBoundSawGrunt::SetMaxAllowedDistanceFromTransform(float distance) {
    _maxAllowedDistanceFromTransform = distance;
    _maxAllowedDistanceFromTransformSquared = distance * distance;
}

float BaseTransformBoundSawGrunt::DistanceFromCentreSquared() const {
    const Engine::Transform* centre = CentralTransform();
    return centre ? (centre->Position() - GetTransform().Position()).SqrMagnitude() : 0.0f;
}

} // namespace Quillfen
