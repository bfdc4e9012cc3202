/*
 * Turns a direction into a velocity on the physics body, either at once or through a smoothing
 * step whose state is carried from one Move to the next. Awake has to run first, because it looks
 * up the body; until then Move, Stop and the impulse do nothing, while the position calls fall
 * back to the object's transform.
 */
#include "movement/TopDownMovement.h"

#include "core/MathUtil.h"
#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace General::Movement {

TopDownMovement::TopDownMovement(const TopDownMovementSettings& settings)
    : _movementSpeed(settings.movementSpeed), _movementSmoothing(settings.movementSmoothing),
      _speedMultiplierOnUnscaledTime(settings.speedMultiplierOnUnscaledTime),
      _smoothingMultiplierOnUnscaledTime(settings.smoothingMultiplierOnUnscaledTime) {}

void TopDownMovement::Awake() {
    CacheReferences();
    SetupMovement();
    Initialize();
}

void TopDownMovement::CacheReferences() { _body = GetComponent<Engine::PhysicsBody>(); }

void TopDownMovement::SetupMovement() {
    // Without this, gravity would add its own pull to the velocity that Move sets.
    if (_body) _body->SetGravityScale(0.0f);
}

void TopDownMovement::Initialize() {
    // These copies are taken in Awake, so values set before it count as initial and later setter
    // calls leave them alone.
    _initialMovementSpeed = _movementSpeed;
    _initialSpeedMultiplierOnUnscaledTime = _speedMultiplierOnUnscaledTime;
    _initialMovementSmoothing = _movementSmoothing;
    _initialSmoothingMultiplierOnUnscaledTime = _smoothingMultiplierOnUnscaledTime;
}

void TopDownMovement::Move(Engine::Vector2 moveDir) {
    if (!_body) return;
    const float sq = moveDir.SqrMagnitude();
    Engine::Vector2 direction;
    // Tiny inputs skip the division, which keeps the divisor away from zero. An input of (3, 4)
    // has length 5 and becomes (0.6, 0.8).
    if (sq > MathUtil::MIN_FLOAT_ZERO_CHECK) {
        const float length = MathUtil::FastSqrt(sq);
        direction = {moveDir.x / length, moveDir.y / length};
    }
    float speed = _movementSpeed;
    float smooth = _movementSmoothing;
    if (_usingUnscaledTime) {
        speed *= _speedMultiplierOnUnscaledTime;
        smooth *= _smoothingMultiplierOnUnscaledTime;
    }
    _targetVelocity = direction * speed;
    // With almost no smoothing time the target is applied directly, and the smoothing state stays
    // as it was.
    if (smooth < MathUtil::MIN_FLOAT_ZERO_CHECK) {
        _body->SetVelocity(_targetVelocity);
        return;
    }
    // The step starts from the body's actual velocity, so impulses and collisions are smoothed out
    // too; _currentVelocity is updated by the call and needed again in the next one.
    _body->SetVelocity(Engine::SmoothDamp(_body->Velocity(), _targetVelocity, _currentVelocity, smooth,
                                          Engine::INFINITY_F, Engine::Time::DeltaTime()));
}

void TopDownMovement::AddImpulse(Engine::Vector2 impulse) {
    if (_body) _body->AddImpulse(impulse);
}

void TopDownMovement::Stop() {
    if (_body) _body->SetVelocity({});
}

Engine::Vector2 TopDownMovement::Position() const {
    return _body ? _body->Position() : GetTransform().Position();
}

void TopDownMovement::SetPosition(Engine::Vector2 position) {
    if (_body)
        _body->SetPosition(position);
    else
        GetTransform().SetPosition(position);
}

bool TopDownMovement::IsKinematic() const { return _body && _body->IsKinematic(); }

void TopDownMovement::SetKinematic(bool kinematic) {
    if (_body) _body->SetKinematic(kinematic);
}

} // namespace General::Movement
