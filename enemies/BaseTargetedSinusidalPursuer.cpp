#include "enemies/BaseTargetedSinusidalPursuer.h"

#include "movement/TopDownMovement.h"
#include "platform/math/CoreMath.h"
#include "platform/time/Time.h"

#include <cmath>

namespace General::Base {

BaseTargetedSinusidalPursuer::BaseTargetedSinusidalPursuer(
    const BaseTargetedSinusidalPursuerSettings& settings)
    : BaseTargetedPursuer(settings.pursuer),
      _distanceFromTargetTillMotionCurvesSquared(settings.distanceFromTargetTillMotionCurvesSquared),
      _motionAmplitude(settings.motionAmplitude), _motionFrequency(settings.motionFrequency) {}

float BaseTargetedSinusidalPursuer::GetDistanceFromTargetSquared() const {
    return TargetToTransform().SqrMagnitude();
}

void BaseTargetedSinusidalPursuer::MoveToTarget() {
    if (!Movement()) return;
    Engine::Vector2 direction = TargetToTransform();
    // A straight grunt (amplitude 0) skips the cosine: its weave would add nothing.
    if (_motionAmplitude != 0.0f && direction.SqrMagnitude() > _distanceFromTargetTillMotionCurvesSquared) {
        // The clock in double: after an hour of play a float phase would jitter.
        const double phase = static_cast<double>(_motionFrequency) * Engine::Time::TimeSinceStartPrecise();
        const float weave = _motionAmplitude * Engine::CoreMath::CosOfDouble(phase);
        // The direction plus `weave` times its quarter turn counter-clockwise.
        direction = {direction.x - weave * direction.y, direction.y + weave * direction.x};
    }
    Movement()->Move(direction);
}

} // namespace General::Base
