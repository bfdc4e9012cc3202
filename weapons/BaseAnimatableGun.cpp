/*
 * Animates the scale and the rotation of a gun, each with its own lerper, pivot and running flag.
 * ScaleTo and RotateTo record the start and end values and start a lerper; FixedUpdate advances
 * the running ones, and their callbacks write the blended value to the pivot. The two can overlap,
 * and one can end before the other.
 */
#include "weapons/BaseAnimatableGun.h"

#include "platform/math/MathOps.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace General::Base {

BaseAnimatableGun::BaseAnimatableGun(const BaseAnimatableGunSettings& settings)
    : BaseTransformBoundGun(settings.gun), _scalePivot(settings.scalePivot),
      _rotationPivot(settings.rotationPivot) {}

void BaseAnimatableGun::Initialize() {
    BaseTransformBoundGun::Initialize();
    if (!_scalePivot) _scalePivot = &OwnTransform();
    if (!_rotationPivot) _rotationPivot = &OwnTransform();
    _scaleLerper = General::Animation::Lerper();
    _rotationLerper = General::Animation::Lerper();
    // Made once, so starting an animation copies a callback without touching the heap.
    _scaleStep = [this](float t) { OnScaleLerp(t); };
    _rotationStep = [this](float t) { OnRotationLerp(t); };
}

void BaseAnimatableGun::ScaleTo(Engine::Vector2 scale, float duration) {
    _isAnimatingScale = true;
    // Read at the call, so a new animation started halfway through another goes on from the size
    // reached so far.
    _scaleBefore = _scalePivot->LocalScale();
    _scaleAfter = scale;
    _scaleLerper.LerpFor(duration, _scaleStep, 0.0f);
}

void BaseAnimatableGun::RotateTo(float angle, float duration) {
    _isAnimatingRotation = true;
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 450 becomes 90. A tiny
    // negative angle plus 360 can round to 360 itself, which the second check turns into 0.
    float current = std::fmod(_rotationPivot->LocalAngle(), 360.0f);
    if (current < 0.0f) current += 360.0f;
    if (current >= 360.0f) current = 0.0f;
    _angleBeforeRotation = current;
    _angleAfterRotation = angle;
    _rotationLerper.LerpFor(duration, _rotationStep, 0.0f);
}

// Clears only the flags. FixedUpdate then no longer advances the lerpers, so the end of the
// scaling, where SetIsActive is called, is not reached.
void BaseAnimatableGun::StopOngoingAnimation() {
    _isAnimatingScale = false;
    _isAnimatingRotation = false;
}

void BaseAnimatableGun::FixedUpdate() {
    BaseTransformBoundGun::FixedUpdate();
    if (!IsAnimating()) return;
    // A frozen animation stays frozen: only a running kind advances.
    if (_isAnimatingScale && _scaleLerper.OnUpdate()) {
        _isAnimatingScale = false;
        SetIsActive(_isActivating);
    }
    // The end of a rotation clears its flag only; whether the gun is active is left to the scale
    // animation.
    if (_isAnimatingRotation && _rotationLerper.OnUpdate()) _isAnimatingRotation = false;
}

void BaseAnimatableGun::OnScaleLerp(float t) {
    _scalePivot->SetLocalScale(
        {Engine::Lerp(_scaleBefore.x, _scaleAfter.x, t), Engine::Lerp(_scaleBefore.y, _scaleAfter.y, t)});
    KeepMuzzleFlashOnFirePoint();
}

void BaseAnimatableGun::OnRotationLerp(float t) {
    _rotationPivot->SetLocalAngle(Engine::Lerp(_angleBeforeRotation, _angleAfterRotation, t));
    KeepMuzzleFlashOnFirePoint();
}

// BaseGun hangs the flash on the gun's own transform, so moving a separate pivot could leave it
// behind the fire point. Each animation step therefore places it again.
void BaseAnimatableGun::KeepMuzzleFlashOnFirePoint() {
    if (Engine::ParticleEffect* flash = MuzzleFlash()) flash->GetTransform().SetPosition(FirePosition());
}

} // namespace General::Base
