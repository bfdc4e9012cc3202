#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {
class OnScreenJoystick;
}
namespace General::Movement {
class TopDownMovement;
}

namespace Quillfen {

// Turns the left stick into the craft's movement: read once per frame, applied
// once per physics step. Needs a TopDownMovement on the same object.
class CharacterMovement : public Engine::Component {
public:
    explicit CharacterMovement(Engine::OnScreenJoystick* movementStick = nullptr)
        : _movementStick(movementStick) {}

    General::Movement::TopDownMovement* Movement() const { return _movement; }
    void SetMovementStick(Engine::OnScreenJoystick* stick) { _movementStick = stick; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    void SetMovement(General::Movement::TopDownMovement* movement) { _movement = movement; }

private:
    Engine::OnScreenJoystick* _movementStick;
    Engine::Vector2 _moveDirection;
    General::Movement::TopDownMovement* _movement = nullptr;
};

} // namespace Quillfen
