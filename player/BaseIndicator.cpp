/*
 * Keeps a pooled arrow turned from its pivot toward its target. The pivot, the target and the
 * first parent are held as references to scene objects and resolved to transforms on each use, so
 * one whose object is gone reads as null. SetPivot and SetTarget supply the two ends, and OnUpdate
 * then has to be called by the owner for the arrow to turn.
 */
#include "player/BaseIndicator.h"

#include "effects/SpriteFade.h"
#include "platform/math/MathOps.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace General::Base {

BaseIndicator::BaseIndicator(BaseIndicatorSettings settings)
    : _sprite(settings.sprite), _rotationOffset(settings.rotationOffset) {}

void BaseIndicator::Awake() {
    if (!_sprite) _sprite = Object().GetComponentInChildren<Animation::SpriteFade>(true);
    // Recorded before SetPivot can move the arrow elsewhere; InitialPivot is the way back to this
    // parent.
    _initialPivot = ObjectOf(GetTransform().Parent());
}

Engine::SceneObject* BaseIndicator::GetSpawnableObject() { return &Object(); }

void BaseIndicator::SetTarget(Engine::Transform* target) { StoreTarget(target); }

Engine::Transform* BaseIndicator::Target() const { return TransformOf(_target); }

void BaseIndicator::OnUpdate() { PointToTarget(); }

void BaseIndicator::OnInstantiated() { SetIsVisible(false); }

void BaseIndicator::OnSpawn() { SetIsVisible(false); }

Engine::Transform* BaseIndicator::Pivot() const { return TransformOf(_pivot); }

void BaseIndicator::SetPivot(Engine::Transform* pivot) {
    _pivot = ObjectOf(pivot);
    GetTransform().SetParent(pivot, false);
    GetTransform().SetLocalPosition({0.0f, 0.0f});
}

Engine::Transform* BaseIndicator::InitialPivot() const { return TransformOf(_initialPivot); }

void BaseIndicator::SetFadeDelay(float seconds) {
    if (_sprite) _sprite->SetAnimationDuration(seconds);
}

void BaseIndicator::SetIsVisible(bool value) {
    if (_sprite) _sprite->Show(value);
}

void BaseIndicator::PointToTarget() {
    const Engine::Transform* target = Target();
    // Without a target the arrow keeps its last angle.
    if (!target) return;
    const Engine::Transform* pivot = Pivot();
    // Measured from the positive x axis: a target directly right of the pivot gives 0, so an
    // offset of 90 sets the arrow to 90. Without a pivot the offset alone is used.
    const float angle =
        pivot ? Engine::SignedAngle({1.0f, 0.0f}, target->Position() - pivot->Position()) : 0.0f;
    GetTransform().SetAngle(angle + _rotationOffset);
}

void BaseIndicator::StoreTarget(Engine::Transform* target) { _target = ObjectOf(target); }

Engine::SceneObject* BaseIndicator::ObjectOf(Engine::Transform* transform) {
    return transform ? &transform->Object() : nullptr;
}

Engine::Transform* BaseIndicator::TransformOf(const Engine::Ref<Engine::SceneObject>& object) {
    Engine::SceneObject* resolved = object.Get();
    return resolved ? &resolved->GetTransform() : nullptr;
}

} // namespace General::Base
