/*
 * Samples the stick in Update and moves the craft in FixedUpdate, so physics steps within one
 * frame share a direction; a missing stick counts as no deflection.
 */
#include "player/CharacterMovement.h"

#include "movement/TopDownMovement.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

void CharacterMovement::Awake() { SetMovement(GetComponent<General::Movement::TopDownMovement>()); }

void CharacterMovement::Update() {
    _moveDirection = _movementStick ? _movementStick->Direction() : Engine::Vector2{};
}

void CharacterMovement::FixedUpdate() {
    if (_movement) _movement->Move(_moveDirection);
}

} // namespace Quillfen
