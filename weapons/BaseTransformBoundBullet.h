#pragma once

#include "platform/scene/Ref.h"
#include "weapons/BaseTrailedBullet.h"

namespace General::Base {

struct BaseTransformBoundBulletSettings {
    BaseTrailedBulletSettings trailed;
    // Properties
    Engine::Transform* centralTransform = nullptr; // replaced by the firing gun at every shot
    float maxAllowedDistanceFromTransform = 20.0f; // world units
};

// A trailed bullet that is removed silently (no death effect, nobody told)
// once it is at least the allowed distance from its central transform, the
// fire point of the gun that fired it.
class BaseTransformBoundBullet : public BaseTrailedBullet {
public:
    explicit BaseTransformBoundBullet(const BaseTransformBoundBulletSettings& settings = {});

    // None when unset or destroyed; then the bullet is never removed by distance.
    Engine::Transform* CentralTransform() const;
    void SetCentralTransform(Engine::Transform* transform);
    float MaxAllowedDistanceFromTransform() const { return _maxAllowedDistanceFromTransform; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Initialize() override;

private:
    Engine::Ref<Engine::SceneObject> _centralTransform;
    float _maxAllowedDistanceFromTransform;
    float _maxAllowedDistanceFromTransformSquared = 0.0f;
};

} // namespace General::Base
