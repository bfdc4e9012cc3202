/*
 * Runs an arrow through two states, free and following. SetTarget switches between them through
 * Follow and LetGo, and OnUpdate calls it every time with either the current target or null, so a
 * grunt that stops being a threat frees its arrow without outside help.
 */
#include "player/BaseGruntIndicator.h"

#include "effects/SpriteFade.h"
#include "platform/math/MathOps.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/IIndicatorTarget.h"

namespace Quillfen {

BaseGruntIndicator::BaseGruntIndicator(BaseGruntIndicatorSettings settings)
    : BaseIndicator(settings.indicator), _scalePivot(settings.scalePivot) {}

void BaseGruntIndicator::SetTarget(Engine::Transform* target) {
    if (_isFollowing && !target)
        LetGo();
    else if (!_isFollowing && target)
        Follow(target);
}

void BaseGruntIndicator::Follow(Engine::Transform* target) {
    _targetBody = target->Object().GetComponent<IIndicatorTarget>();
    // The interface pointer cannot tell when its object is destroyed, so a handle to the same
    // object as a component is kept beside it.
    _targetBodyComponent = dynamic_cast<Engine::Component*>(_targetBody);
    const Engine::Color color = _targetBody ? _targetBody->BodyColor() : Engine::Color{};
    _tempColor = {color.r, color.g, color.b, 0.0f};
    if (General::Animation::SpriteFade* sprite = Sprite()) {
        sprite->SetColor(_tempColor);
        sprite->ShowAnimated(true);
    }
    StoreTarget(target);
    _isFollowing = true;
}

void BaseGruntIndicator::LetGo() {
    StoreTarget(nullptr);
    _targetBody = nullptr;
    _targetBodyComponent = nullptr;
    _isFollowing = false;
    General::Animation::SpriteFade* sprite = Sprite();
    if (!sprite) return;
    if (sprite->GetColor().a > 0.0f) {
        sprite->ShowAnimated(false);
        return;
    }
    // Let go before anything showed (a target without a grunt body): a fade out
    // would start from fully shown, so end the fade in at once instead.
    const float fadeDuration = sprite->AnimationDuration();
    // The duration is zero just for this call and is then put back, so later fades keep their
    // length.
    sprite->SetAnimationDuration(0.0f);
    sprite->ShowAnimated(false);
    sprite->SetAnimationDuration(fadeDuration);
}

void BaseGruntIndicator::OnUpdate() {
    PointToTarget();
    // While the grunt is a threat this passes the target already followed, which changes nothing.
    SetTarget(IsTargetAThreat() ? Target() : nullptr);
}

bool BaseGruntIndicator::IsTargetAThreat() const {
    // The handle is tested before the body is called, because the raw pointer may dangle once the
    // component is gone.
    return _targetBody && _targetBodyComponent && Target() && _targetBody->IsAlive() &&
           !_targetBody->IsDying();
}

void BaseGruntIndicator::ScaleWithDistance() {
    const Engine::Transform* target = Target();
    const Engine::Transform* pivot = Pivot();
    if (_maxDistanceSquared <= 0.0f || !_scalePivot || !target || !pivot) return;
    // A ratio of squared distances, so the stretch grows slowly at first: at half the radius it is
    // 0.25, giving a scale of (0.9375, 1.375).
    const float fraction = (target->Position() - pivot->Position()).SqrMagnitude() / _maxDistanceSquared;
    _scalePivot->SetLocalScale({Engine::Lerp(1.0f, 0.75f, fraction), Engine::Lerp(1.0f, 2.5f, fraction)});
}

} // namespace Quillfen
