#pragma once

#include "core/IPoolable.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {
class Collider;
class ObjectTemplate;
class ParticleEffect;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace General::Movement {
class TopDownMovement;
class TopDownRotation;
} // namespace General::Movement

namespace General::Base {

struct BaseBulletSettings {
    // Properties
    float damage = 1.0f;
    float stoppingPower = 1.0f;
    // Death Effects
    const Engine::ObjectTemplate* deathFXTemplate = nullptr; // a particle effect at its root
};

// A pooled shot. Alive, it flies straight along its up direction under its
// TopDownMovement; its first trigger contact tells the touched object it was
// hit (when that object is IHittable) and kills it: hidden, stopped, its death
// effect played, and free for the pool at once. What it hit reads Damage,
// StoppingPower and MoveDirection from it. Its object also needs a PhysicsBody,
// a TopDownRotation, a collider and a sprite on itself or a child. Its
// routines run while it is alive or dying and end the moment it is free.
//
// IsAlive is the bullet's flight state and hides EngineObject::IsAlive (whether
// the component still exists): ask a destroyed-or-not question through a
// Component or a Ref.
class BaseBullet : public Engine::Component, public ObjectPooling::IPoolable {
public:
    explicit BaseBullet(const BaseBulletSettings& settings = {});

    Engine::SceneObject* GetSpawnableObject() override;
    // Neither alive nor dying.
    bool IsAvailableForSpawn() override;
    // Hidden, switched off, not alive.
    void OnInstantiated() override;
    // Shown, switched on, alive; requests the BulletTravel sound.
    void OnSpawn() override;

protected:
    virtual void SetIsAlive(bool value);

public:
    virtual bool IsAlive() const;
    virtual bool IsDying() const;

protected:
    virtual void SetIsVisible(bool value);

public:
    virtual bool IsVisible() const;

protected:
    // Switches the bullet's own physics step and contacts and its collider; off also stops it.
    virtual void SetIsInteractable(bool value);

public:
    // Reports the collider's state.
    virtual bool IsInteractable() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(const Engine::Contact& contact) override;
    virtual void CacheReferences();
    virtual void Initialize();
    virtual void OnDeath();

public:
    float Damage() const { return _damage; }
    void SetDamage(float value) { _damage = value; }
    float StoppingPower() const { return _stoppingPower; }
    void SetStoppingPower(float value) { _stoppingPower = value; }
    float InitialDamage() const { return _initialDamage; }
    float InitialStoppingPower() const { return _initialStoppingPower; }

    General::Movement::TopDownMovement* Movement() const { return _movement; }
    General::Movement::TopDownRotation* Rotation() const { return _rotation; }
    // Forwards to Movement's position.
    void SetPosition(Engine::Vector2 position);
    // Forwards to Rotation's angle.
    void SetRotationAngle(float degrees);
    // The bullet's up direction: where it flies.
    Engine::Vector2 MoveDirection() const;

    Engine::Collider* OwnCollider() const { return _collider; }
    Engine::ParticleEffect* DeathFX() const { return _deathFX; }

protected:
    void SetIsDying(bool value);
    Engine::Transform& OwnTransform() const { return *_transform; }

private:
    // A bullet back in its pool may be handed out to another gun at once:
    // nothing it started may run on into that next life.
    void EndRoutinesOnceFree();

    float _damage;
    float _stoppingPower;
    const Engine::ObjectTemplate* _deathFXTemplate;

    Engine::Collider* _collider = nullptr;
    Engine::SpriteRenderer* _sprite = nullptr;
    Engine::Transform* _transform = nullptr;
    Engine::ParticleEffect* _deathFX = nullptr;
    General::Movement::TopDownMovement* _movement = nullptr;
    General::Movement::TopDownRotation* _rotation = nullptr;
    float _initialDamage = 0.0f;
    float _initialStoppingPower = 0.0f;
    bool _hasBaseValues = false;
    bool _isAlive = false;
    bool _isDying = false;
};

} // namespace General::Base
