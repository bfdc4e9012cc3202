#pragma once

#include "platform/scene/Component.h"

namespace Engine {
class PhysicsBody;
}

namespace General::Movement {

struct TopDownRotationSettings {
    float rotationOffset = 0.0f;                     // degrees added to every target, to match the artwork
    float rotationSmoothing = 0.0f;                  // seconds
    float smoothingMultiplierOnUnscaledTime = 75.0f; // factor while UsingUnscaledTime
};

// Turns a top-down body toward a target angle with a critically damped step,
// the shorter way round. Owners call RotateTo once per physics step.
// Needs a PhysicsBody on the same object.
class TopDownRotation : public Engine::Component {
public:
    explicit TopDownRotation(const TopDownRotationSettings& settings = {});

    // One smoothed step toward `rotAngle` + the offset (degrees from +x, counter-clockwise).
    void RotateTo(float rotAngle);

    // The body's rotation as it stands (offset included).
    float Angle() const;
    // Sets the body's rotation to offset + `value` at once.
    void SetAngle(float value);
    void SetRotationOffset(float value) { _rotationOffset = value; }
    void SetRotationSmoothing(float value) { _rotationSmoothing = value; }

    bool UsingUnscaledTime() const { return _usingUnscaledTime; }
    void SetUsingUnscaledTime(bool value) { _usingUnscaledTime = value; }

    void Awake() override;

private:
    float _rotationOffset;
    float _rotationSmoothing;
    float _smoothingMultiplierOnUnscaledTime;

    Engine::PhysicsBody* _body = nullptr;
    float _currentRotation = 0.0f;
    bool _usingUnscaledTime = false;
};

} // namespace General::Movement
