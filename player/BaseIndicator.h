#pragma once

#include "core/IPoolable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class Transform;
}
namespace General::Animation {
class SpriteFade;
}

namespace General::Base {

struct BaseIndicatorSettings {
    // Components: the arrow's sprite. None: the first sprite fade on the object or below it.
    Animation::SpriteFade* sprite = nullptr;
    // Rotation Offset: degrees added to the pointing angle, for an arrow drawn along another axis.
    float rotationOffset = 0.0f;
};

// A pooled arrow that sits on a pivot and turns toward a target. Every member
// of its pool is always free: whoever takes the pool takes it whole.
class BaseIndicator : public Engine::Component, public ObjectPooling::IPoolable {
public:
    explicit BaseIndicator(BaseIndicatorSettings settings = {});

    Engine::SceneObject* GetSpawnableObject() override;
    bool IsAvailableForSpawn() override { return true; }
    virtual void SetTarget(Engine::Transform* target);
    // None when no target is set or its object is gone.
    virtual Engine::Transform* Target() const;
    // Points at the target.
    virtual void OnUpdate();
    // Both hide the sprite at once.
    void OnInstantiated() override;
    void OnSpawn() override;

    // The transform the indicator is attached to and measures from.
    Engine::Transform* Pivot() const;
    // Attaches the indicator to `pivot`, at its origin.
    void SetPivot(Engine::Transform* pivot);
    // The parent it had when it was made: its pool holder.
    Engine::Transform* InitialPivot() const;
    // The length of the sprite's fades.
    void SetFadeDelay(float seconds);
    // Shows or hides the sprite at once.
    void SetIsVisible(bool value);
    float RotationOffset() const { return _rotationOffset; }

protected:
    void Awake() override;

    void PointToTarget();
    void StoreTarget(Engine::Transform* target);
    Animation::SpriteFade* Sprite() const { return _sprite; }

private:
    static Engine::SceneObject* ObjectOf(Engine::Transform* transform);
    static Engine::Transform* TransformOf(const Engine::Ref<Engine::SceneObject>& object);

    Animation::SpriteFade* _sprite;
    float _rotationOffset;
    Engine::Ref<Engine::SceneObject> _initialPivot;
    Engine::Ref<Engine::SceneObject> _pivot;
    Engine::Ref<Engine::SceneObject> _target;
};

} // namespace General::Base
