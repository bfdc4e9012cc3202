#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {
class OnScreenJoystick;
class Transform;
} // namespace Engine
namespace General::Movement {
class TopDownRotation;
}

namespace Quillfen {

// Turns the right stick into a target heading for the craft. Any deflection,
// however small, aims; an exactly released stick holds the current heading
// (the craft's up axis). Read once per frame, applied once per physics step.
// Needs a TopDownRotation on the same object.
class CharacterRotation : public Engine::Component {
public:
    explicit CharacterRotation(Engine::OnScreenJoystick* rotationStick = nullptr)
        : _rotationStick(rotationStick) {}

    General::Movement::TopDownRotation* Rotation() const { return _rotation; }
    void SetRotationStick(Engine::OnScreenJoystick* stick) { _rotationStick = stick; }
    float TargetAngle() const { return _rotationAngle; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    void SetRotation(General::Movement::TopDownRotation* rotation) { _rotation = rotation; }

private:
    void CacheTargetRotation();

    Engine::OnScreenJoystick* _rotationStick;
    Engine::Transform* _transform = nullptr;
    Engine::Vector2 _characterToMouse;
    float _rotationAngle = 0.0f;
    General::Movement::TopDownRotation* _rotation = nullptr;
};

} // namespace Quillfen
