#pragma once

#include "core/Ticker.h"
#include "platform/scene/Component.h"

namespace General::Animation {

// Spins its object about its own axis every physics step, with a timed
// spin-up from rest and spin-down from full speed. Slow motion slows both,
// since the physics step follows the time scale.
class WoodSawAnimation : public Engine::Component {
public:
    // Starts a spin-up (true) from 0 or a spin-down (false) from full speed.
    void SetSpinning(bool isSpinning);

    float MaxRotationSpeed() const { return _maxRotationSpeed; }
    void SetMaxRotationSpeed(float degreesPerSecond) { _maxRotationSpeed = degreesPerSecond; }
    float TimeToReachMaxSpeed() const { return _timeToReachMaxSpeed; }
    void SetTimeToReachMaxSpeed(float seconds) { _timeToReachMaxSpeed = seconds; }
    float TimeToReachMinSpeed() const { return _timeToReachMinSpeed; }
    void SetTimeToReachMinSpeed(float seconds) { _timeToReachMinSpeed = seconds; }
    bool ClockWise() const { return _clockWise; }
    void SetClockWise(bool clockWise) { _clockWise = clockWise; }

    float CurrentRotationSpeed() const { return _currentRotationSpeed; }
    bool IsAnimating() const { return _isAnimating; }

protected:
    void FixedUpdate() override;

private:
    void AccelerateToMaxSpeed();
    void DeccelerateToZero();
    void ApplyRotationSpeed();

    General::Ticker _ticker{0.0f, true};
    float _currentRotationSpeed = 0.0f;
    float _maxRotationSpeed = 0.0f;
    float _timeToReachMaxSpeed = 0.0f;
    float _timeToReachMinSpeed = 0.0f;
    bool _clockWise = false;
    bool _isStarting = false;
    bool _isStopping = false;
    bool _isAnimating = false;
};

} // namespace General::Animation
