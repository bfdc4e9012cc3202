#include "player/CharacterRotation.h"

#include "movement/TopDownRotation.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/math/MathOps.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

void CharacterRotation::Awake() {
    _transform = &GetTransform();
    SetRotation(GetComponent<General::Movement::TopDownRotation>());
}

// The physics steps of the first frame run before its first Update; aim along
// the current heading from the start, so a craft with a released stick never turns.
void CharacterRotation::Start() { CacheTargetRotation(); }

void CharacterRotation::Update() { CacheTargetRotation(); }

void CharacterRotation::CacheTargetRotation() {
    _characterToMouse = _rotationStick ? _rotationStick->Direction() : Engine::Vector2{};
    if (Engine::ApproximatelyEqual(_characterToMouse, Engine::Vector2::Zero()))
        _characterToMouse = _transform->Up();
    _rotationAngle = Engine::SignedAngle(Engine::Vector2::Right(), _characterToMouse);
}

void CharacterRotation::FixedUpdate() {
    if (_rotation) _rotation->RotateTo(_rotationAngle);
}

} // namespace Quillfen
