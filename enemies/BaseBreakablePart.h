#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class Collider;
class PhysicsBody;
class SceneObject;
class Transform;
} // namespace Engine

namespace General::Movement {
class TopDownMovement;
}

namespace General::Base {

// A part that can break off its owner and be put back. It remembers where it
// sits (parent, local place, angle and scale) before its first frame; a break
// hands it to the AbandonedObjectsHolder with an impulse, after which it
// drifts on as a kinematic body without a collider, so nothing slows, stops
// or hits it; Reset puts it back exactly where it sat. Its object carries a
// physics body with a TopDownMovement, and optionally a collider.
//
// A part may instead touch through a collider its owner's body carries (see
// SetCollider): then, while attached, its own body is switched off and only its
// owner moves it, and the break switches the body on to drift.
class BaseBreakablePart : public Engine::Component {
public:
    bool IsUnbroken() const { return _isUnbroken; }
    bool IsPartKinematic() const;
    // False without a collider.
    bool IsColliderActive() const;
    Engine::Transform* Parent() const;

    // Detaches the part and pushes it away, all at once.
    virtual void OnBreakRoutine(Engine::Vector2 impulse);
    // Reattaches the part where it sat when the scene started, at rest.
    virtual void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual void CacheReferences();
    virtual void CacheInitialValues();

    void SetIsUnbroken(bool value) { _isUnbroken = value; }
    void SetIsPartKinematic(bool value);
    // Does nothing without a collider.
    void SetIsColliderActive(bool value);
    // Keeps the world pose.
    void SetParent(Engine::Transform* parent);
    // The collider the part touches through, when it is not one on its own object:
    // the part then rides on its owner's body while attached.
    void SetCollider(Engine::Collider* collider);
    // A broken part no one sees any more stops where it is, so it costs nothing
    // until its next Reset.
    void StopDriftingUnseen();

    Engine::Transform& OwnTransform() const { return *_transform; }
    General::Movement::TopDownMovement* Movement() const { return _movement; }

private:
    void StopDrifting();
    // Only a part riding on its owner's body switches its own.
    void SetOwnBodyOn(bool on);

    Engine::Transform* _transform = nullptr;
    Engine::Collider* _collider = nullptr;
    Engine::PhysicsBody* _body = nullptr;
    bool _ridesOwner = false;
    General::Movement::TopDownMovement* _movement = nullptr;
    // A handle: a part broken off a craft may outlive the craft under the holder.
    Engine::Ref<Engine::SceneObject> _initialParent;
    Engine::Vector2 _initialLocalPosition{};
    Engine::Vector2 _initialLocalScale{1.0f, 1.0f};
    float _initialLocalRotation = 0.0f;
    bool _hasInitialValues = false;
    bool _isUnbroken = true;
};

} // namespace General::Base
