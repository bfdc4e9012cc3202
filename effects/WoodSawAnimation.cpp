/*
 * Turns the object a little each fixed step at a speed that one shared ticker ramps up or down.
 * SetSpinning picks the ramp and restarts the ticker; FixedUpdate then advances the ramp before it
 * rotates, so a new speed counts in the same step.
 */
#include "effects/WoodSawAnimation.h"

#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace General::Animation {

namespace {
// A zero ramp time ends the ramp on its first step, so the fraction is never used.
float Fraction(float timePassed, float duration) {
    return duration > 0.0f ? std::clamp(timePassed / duration, 0.0f, 1.0f) : 1.0f;
}
} // namespace

void WoodSawAnimation::SetSpinning(bool isSpinning) {
    _isAnimating = true;
    _isStarting = isSpinning;
    _isStopping = !isSpinning;
    // The duration is copied here, so the ramp times have to be set before this call.
    _ticker.SetDuration(isSpinning ? _timeToReachMaxSpeed : _timeToReachMinSpeed);
    _ticker.SetTimePassed(0.0f);
}

void WoodSawAnimation::FixedUpdate() {
    if (!_isAnimating) return;
    if (_isStarting)
        AccelerateToMaxSpeed();
    else if (_isStopping)
        DeccelerateToZero();
    ApplyRotationSpeed();
}

void WoodSawAnimation::AccelerateToMaxSpeed() {
    if (_ticker.Tick()) {
        _isStarting = false;
        return;
    }
    _currentRotationSpeed = _maxRotationSpeed * Fraction(_ticker.TimePassed(), _timeToReachMaxSpeed);
}

void WoodSawAnimation::DeccelerateToZero() {
    if (_ticker.Tick()) {
        _isStopping = false;
        _isAnimating = false;
        return;
    }
    _currentRotationSpeed = _maxRotationSpeed * (1.0f - Fraction(_ticker.TimePassed(), _timeToReachMinSpeed));
}

void WoodSawAnimation::ApplyRotationSpeed() {
    const float angle = Engine::Time::DeltaTime() * _currentRotationSpeed;
    Engine::Transform& transform = GetTransform();
    // Clockwise subtracts: at 90 degrees per second and a 0.02 s step, the angle drops by 1.8.
    transform.SetLocalAngle(transform.LocalAngle() + (_clockWise ? -angle : angle));
}

} // namespace General::Animation
