#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace General::Movement {
class TopDownMovement;
class TopDownRotation;
} // namespace General::Movement

namespace General::Base {

struct BaseTargetedPursuerSettings {
    // Target
    Engine::Transform* target = nullptr; // none: stand still
};

// Steers its object's body toward a target every physics step through the
// TopDownMovement on the same object, which turns the direction into a
// velocity at its own speed. Pursuit only moves the body; it never turns it.
// The object also needs a TopDownRotation. Switching the component off stops
// the pursuit and its per-step cost.
class BaseTargetedPursuer : public Engine::Component {
public:
    explicit BaseTargetedPursuer(const BaseTargetedPursuerSettings& settings = {});

    // None when unset or when the target no longer exists.
    Engine::Transform* Target() const;
    void SetTarget(Engine::Transform* target);
    // Target minus own position in the plane; zero without a target.
    Engine::Vector2 TargetToTransform() const;

    General::Movement::TopDownMovement* Movement() const { return _movement; }
    General::Movement::TopDownRotation* Rotation() const { return _rotation; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    virtual void CacheReferences();
    virtual void MoveToTarget();

    Engine::Transform& OwnTransform() const { return *_transform; }

private:
    Engine::Ref<Engine::SceneObject> _target;
    General::Movement::TopDownMovement* _movement = nullptr;
    General::Movement::TopDownRotation* _rotation = nullptr;
    Engine::Transform* _transform = nullptr;
};

} // namespace General::Base
