/*
 * Moves a part between attached and broken off. Awake finds the components, and Start records the
 * attachment that Reset later restores. OnBreakRoutine and Reset are opposites: each sets the own
 * body, the kinematic state, the collider, the parent and _isUnbroken. The movement, body and
 * collider are optional, and the helpers skip whichever is absent.
 */
#include "enemies/BaseBreakablePart.h"

#include "movement/TopDownMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "screens/AbandonedObjectsHolder.h"

namespace General::Base {

void BaseBreakablePart::Awake() {
    CacheReferences();
    AbandonedObjectsHolder::CountPartIn();
}

void BaseBreakablePart::OnDestroy() { AbandonedObjectsHolder::CountPartOut(); }

// The attachment every Reset restores is taken once, before the first frame or
// by a Reset that comes earlier.
void BaseBreakablePart::Start() {
    if (!_hasInitialValues) CacheInitialValues();
}

void BaseBreakablePart::CacheReferences() {
    _transform = &GetTransform();
    // A collider given through SetCollider is kept; searching this object would overwrite it.
    if (!_ridesOwner) _collider = GetComponent<Engine::Collider>();
    _movement = GetComponent<General::Movement::TopDownMovement>();
    _body = GetComponent<Engine::PhysicsBody>();
}

void BaseBreakablePart::SetCollider(Engine::Collider* collider) {
    _collider = collider;
    _ridesOwner = collider != nullptr;
    // A part already broken off keeps its body on, since it needs it to drift.
    if (_isUnbroken) SetOwnBodyOn(false);
}

void BaseBreakablePart::SetOwnBodyOn(bool on) {
    if (_ridesOwner && _body) _body->SetEnabled(on);
}

void BaseBreakablePart::CacheInitialValues() {
    Engine::Transform* parent = _transform->Parent();
    _initialParent = parent ? &parent->Object() : nullptr;
    _initialLocalPosition = _transform->LocalPosition();
    _initialLocalRotation = _transform->LocalAngle();
    _initialLocalScale = _transform->LocalScale();
    _hasInitialValues = true;
}

bool BaseBreakablePart::IsPartKinematic() const { return _movement && _movement->IsKinematic(); }

void BaseBreakablePart::SetIsPartKinematic(bool value) {
    if (_movement) _movement->SetKinematic(value);
}

bool BaseBreakablePart::IsColliderActive() const { return _collider && _collider->Enabled(); }

void BaseBreakablePart::SetIsColliderActive(bool value) {
    if (_collider) _collider->SetEnabled(value);
}

Engine::Transform* BaseBreakablePart::Parent() const { return _transform->Parent(); }

void BaseBreakablePart::SetParent(Engine::Transform* parent) { _transform->SetParent(parent, true); }

void BaseBreakablePart::OnBreakRoutine(Engine::Vector2 impulse) {
    // Switched on where its owner carried it.
    SetOwnBodyOn(true);
    // Only a dynamic body takes an impulse; kinematic again, it keeps the velocity.
    SetIsPartKinematic(false);
    AbandonedObjectsHolder* holder = AbandonedObjectsHolder::Instance();
    // Keeping the world pose lets the part leave from where it is seen; without a holder it has no
    // parent.
    SetParent(holder ? &holder->Transform() : nullptr);
    if (_movement) _movement->AddImpulse(impulse);
    SetIsUnbroken(false);
    // For a part riding its owner this is the collider on the owner's body, so the owner stops
    // touching through the lost part.
    SetIsColliderActive(false);
    SetIsPartKinematic(true);
}

void BaseBreakablePart::Reset() {
    // A Reset before Start must record first, or it would restore the default values: no parent,
    // position zero and scale one.
    if (!_hasInitialValues) CacheInitialValues();
    SetOwnBodyOn(false);
    SetIsUnbroken(true);
    SetIsPartKinematic(true);
    StopDrifting();
    SetIsColliderActive(true);
    Engine::SceneObject* parent = _initialParent.Get();
    // The parent comes first because the recorded values are relative to it. Reparenting keeps the
    // world pose and so changes the local one, which the next three lines overwrite.
    _transform->SetParent(parent ? &parent->GetTransform() : nullptr, true);
    _transform->SetLocalPosition(_initialLocalPosition);
    _transform->SetLocalAngle(_initialLocalRotation);
    _transform->SetLocalScale(_initialLocalScale);
}

void BaseBreakablePart::StopDriftingUnseen() {
    // An attached part is left alone, as it has no drift to end.
    if (!_isUnbroken) StopDrifting();
}

// A kinematic body keeps the velocity of its break; attached, it must not drift.
void BaseBreakablePart::StopDrifting() {
    if (_movement) _movement->Stop();
}

} // namespace General::Base
