/*
 * Steers the physics body's rotation toward an angle plus a fixed offset, keeping the smoothing
 * state between calls. The body is looked up in Awake, and without one both ways of turning do
 * nothing.
 */
#include "movement/TopDownRotation.h"

#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace General::Movement {

TopDownRotation::TopDownRotation(const TopDownRotationSettings& settings)
    : _rotationOffset(settings.rotationOffset), _rotationSmoothing(settings.rotationSmoothing),
      _smoothingMultiplierOnUnscaledTime(settings.smoothingMultiplierOnUnscaledTime) {}

void TopDownRotation::Awake() { _body = GetComponent<Engine::PhysicsBody>(); }

void TopDownRotation::RotateTo(float rotAngle) {
    if (!_body) return;
    float smooth = _rotationSmoothing;
    if (_usingUnscaledTime) smooth *= _smoothingMultiplierOnUnscaledTime;
    // With an offset of -90, a request for 0 aims at -90. _currentRotation carries the turning
    // rate into the next step.
    _body->SetRotation(Engine::SmoothDampAngle(_body->Rotation(), _rotationOffset + rotAngle,
                                               _currentRotation, smooth, Engine::INFINITY_F,
                                               Engine::Time::DeltaTime()));
}

float TopDownRotation::Angle() const { return _body ? _body->Rotation() : GetTransform().Angle(); }

void TopDownRotation::SetAngle(float value) {
    // The smoothing state is not reset here, so a later RotateTo continues with the old turning
    // rate.
    if (_body) _body->SetRotation(_rotationOffset + value);
}

} // namespace General::Movement
