/*
 * Each physics step reads the vector from this object to its target and hands it to the movement
 * component that was looked up once on waking, with the target kept as a handle to its scene
 * object.
 */
#include "enemies/BaseTargetedPursuer.h"

#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/scene/SceneObject.h"

namespace General::Base {

BaseTargetedPursuer::BaseTargetedPursuer(const BaseTargetedPursuerSettings& settings) {
    SetTarget(settings.target);
}

Engine::Transform* BaseTargetedPursuer::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void BaseTargetedPursuer::SetTarget(Engine::Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

Engine::Vector2 BaseTargetedPursuer::TargetToTransform() const {
    const Engine::SceneObject* target = _target.Get();
    // The zero vector still goes on to Move, so a lost target means standing still, not keeping
    // the last heading.
    if (!target) return {};
    return target->GetTransform().Position() - GetTransform().Position();
}

void BaseTargetedPursuer::Awake() { CacheReferences(); }

void BaseTargetedPursuer::FixedUpdate() { MoveToTarget(); }

void BaseTargetedPursuer::CacheReferences() {
    _transform = &GetTransform();
    _movement = GetComponent<General::Movement::TopDownMovement>();
    _rotation = GetComponent<General::Movement::TopDownRotation>();
}

void BaseTargetedPursuer::MoveToTarget() {
    if (_movement) _movement->Move(TargetToTransform());
}

} // namespace General::Base
