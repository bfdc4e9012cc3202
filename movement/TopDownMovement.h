#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {
class PhysicsBody;
}

namespace General::Movement {

struct TopDownMovementSettings {
    float movementSpeed = 5.0f;                 // world units per second
    float movementSmoothing = 0.1f;             // seconds to reach the target velocity
    float speedMultiplierOnUnscaledTime = 1.0f; // factors while UsingUnscaledTime
    float smoothingMultiplierOnUnscaledTime = 1.0f;
};

// Drives a top-down body's velocity toward a direction at the configured speed,
// smoothed by a critically damped step. Owners call Move once per physics step.
// Needs a PhysicsBody on the same object.
class TopDownMovement : public Engine::Component {
public:
    explicit TopDownMovement(const TopDownMovementSettings& settings = {});

    // One smoothed velocity step toward `moveDir`; its length is discarded
    // (anything longer than about 0.0316 moves at full speed).
    void Move(Engine::Vector2 moveDir);
    void AddImpulse(Engine::Vector2 impulse);
    // Zero velocity at once; the smoothing state is kept.
    void Stop();

    Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 position);
    void SetMovementSpeed(float value) { _movementSpeed = value; }
    void SetSpeedMultiplierOnUnscaledTime(float value) { _speedMultiplierOnUnscaledTime = value; }
    void SetMovementSmoothing(float value) { _movementSmoothing = value; }
    void SetSmoothingMultiplierOnUnscaledTime(float value) { _smoothingMultiplierOnUnscaledTime = value; }
    bool IsKinematic() const;
    void SetKinematic(bool kinematic);

    bool UsingUnscaledTime() const { return _usingUnscaledTime; }
    void SetUsingUnscaledTime(bool value) { _usingUnscaledTime = value; }

    float InitialMovementSpeed() const { return _initialMovementSpeed; }
    float InitialSpeedMultiplierOnUnscaledTime() const { return _initialSpeedMultiplierOnUnscaledTime; }
    float InitialMovementSmoothing() const { return _initialMovementSmoothing; }
    float InitialSmoothingMultiplierOnUnscaledTime() const {
        return _initialSmoothingMultiplierOnUnscaledTime;
    }

    Engine::Vector2 TargetVelocity() const { return _targetVelocity; }
    Engine::Vector2 SmoothingVelocity() const { return _currentVelocity; }

    void Awake() override;

private:
    void CacheReferences();
    void SetupMovement();
    void Initialize();

    float _movementSpeed;
    float _movementSmoothing;
    float _speedMultiplierOnUnscaledTime;
    float _smoothingMultiplierOnUnscaledTime;

    Engine::PhysicsBody* _body = nullptr;
    Engine::Vector2 _currentVelocity;
    Engine::Vector2 _targetVelocity;
    bool _usingUnscaledTime = false;

    float _initialMovementSpeed = 0.0f;
    float _initialSpeedMultiplierOnUnscaledTime = 0.0f;
    float _initialMovementSmoothing = 0.0f;
    float _initialSmoothingMultiplierOnUnscaledTime = 0.0f;
};

} // namespace General::Movement
