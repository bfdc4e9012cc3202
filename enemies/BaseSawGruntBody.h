#pragma once

#include "core/ActionQueueTicker.h"
#include "core/IDamageable.h"
#include "core/IHittable.h"
#include "enemies/ISawGruntShellBody.h"
#include "platform/events/Event.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "player/IIndicatorTarget.h"
#include "player/ISawGruntBody.h"

#include <vector>

namespace Engine {
class Collider;
class TrailRenderer;
class Transform;
} // namespace Engine

namespace General::Base {
class BaseTargetedPursuer;
}

namespace Quillfen {

class BaseSawGruntInfo;
class BaseSawGruntRenderer;
class BaseSawGruntSpike;

struct BaseSawGruntBodySettings {
    // Components; movement and pursuer default to the first found on the body's
    // object or above it (the grunt's root).
    General::Movement::TopDownMovement* movement = nullptr;
    General::Base::BaseTargetedPursuer* pursuer = nullptr;
    Engine::TrailRenderer* mainTrail = nullptr;
    BaseSawGruntRenderer* mainRenderer = nullptr;
    BaseSawGruntRenderer* highlightRenderer = nullptr;
};

// The part of a saw grunt that is hit, hurt and killed. Bullets knock the grunt
// back and break its spikes one by one before its own health drops; area
// damage hurts every spike and the body at once. A kill turns the collider off,
// plays the death effects, fades the body out and tells the game manager; a
// timed sequence on scaled time then stops the grunt and, once its effects are
// over, leaves it dormant for its spawner. Each spawn's record sets the health,
// movement, colours, trails and spike values.
//
// The colour variants hook in at the protected steps; the death sequence's two
// entries call the overridable steps, so a variant's override is what runs.
class BaseSawGruntBody : public Engine::Component,
                         public ISawGruntShellBody,
                         public ISawGruntBody,
                         public IIndicatorTarget,
                         public General::Interface::IHittable,
                         public General::Interface::IDamageable {
public:
    static constexpr int DEATH_QUEUE_AFTER_FADING_TASK_INDEX = 0;
    static constexpr int DEATH_QUEUE_AFTER_DEATH_TASK_INDEX = 1;
    // A killing blow pushes this many times harder than an ordinary hit.
    static constexpr float DEATH_PUSHBACK_FACTOR = 5.0f;
    static constexpr float DEATH_FX_SIZE_FACTOR = 1.5f;

    explicit BaseSawGruntBody(const BaseSawGruntBodySettings& settings = {});

    // Only bullets: a push along the bullet's flight, then its damage.
    void OnGotHit(Engine::Collider* hitter) override;
    // The first unbroken spike takes it; without one, the body.
    void OnDamaged(float damage, float stoppingPower, Engine::Vector2 direction) override;
    // Every unbroken spike and the body take it; spikes broken this way count for nothing.
    void OnExplosionDamage(float damage, float stoppingPower, Engine::Vector2 direction) override;

    bool IsAlive() const override { return _isAlive; }
    bool IsDying() const override { return _isDying; }
    // The record's body colour; white before the first record.
    Engine::Color BodyColor() const override;
    void OnInstantiated() override;
    void ApplyInfoParameters(const BaseSawGruntInfo& info) override;
    void Reset() override;
    void ClearTrails() override;
    void SetTrailLayerOrder(int order) override;

    // None until the first record; afterwards the record last applied.
    const BaseSawGruntInfo* Info() const { return _info; }
    float PushBackMultiplier() const { return _pushBackMultiplier; }
    float Health() const { return _health; }
    General::Movement::TopDownMovement* Movement() const override { return _movement; }
    const std::vector<BaseSawGruntSpike*>& Spikes() const { return _spikes; }
    const std::vector<Engine::ParticleEffect*>& DeathFX() const { return _deathFX; }
    BaseSawGruntRenderer* MainRenderer() const { return _mainRenderer; }
    // Whether the blow that killed it was an explosion's.
    bool DiedInExplosion() const { return _diedInExplosion; }

    // Raised once a life, as the grunt is killed.
    Engine::Event<const BaseSawGruntBody&> OnDied;

    void SetIsColliderActive(bool value);
    // At once, no fade: body, highlight and every spike's sprite.
    virtual void SetIsVisible(bool value);
    void SetIsTrailEnabled(bool value);
    void SetAreTrailsEmitting(bool value);
    void SetInPursuit(bool value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Contact& contact) override;

    virtual void CacheReferences();
    virtual void Initialize();
    virtual void InitializeSpikes();
    virtual void SetupDeathFX();
    virtual void OnSpikeKilled(BaseSawGruntSpike* spike);
    virtual void OnSelfKilled();
    virtual void RightBeforeDeath();
    virtual void OnCollisionWithPlayer();
    virtual void RightAfterFading();
    virtual void RightAfterDeath();
    virtual void Fade(bool show);

    General::Base::BaseTargetedPursuer* Pursuer() const { return _pursuer; }
    Engine::Transform& OwnTransform() const { return *_transform; }

private:
    bool IsAnySpikeAlive() const;
    void DamageASpike(float damage, float stoppingPower, bool isExplosionDamage);
    void TakeBodyDamage(float damage, float stoppingPower, Engine::Vector2 direction);
    void OnKilled(float stoppingPower, Engine::Vector2 direction);
    void PlayDeathFX();
    void MakeDeathFX(size_t slot, const BaseSawGruntInfo& info);
    void ApplyDeathFXLook(size_t slot, const BaseSawGruntInfo& info);
    void ApplySpikeParameters(BaseSawGruntSpike& spike, const BaseSawGruntInfo& info);

    General::Movement::TopDownMovement* _movement;
    General::Base::BaseTargetedPursuer* _pursuer;
    Engine::TrailRenderer* _mainTrail;
    BaseSawGruntRenderer* _mainRenderer;
    BaseSawGruntRenderer* _highlightRenderer;

    Engine::Transform* _transform = nullptr;
    Engine::Collider* _collider = nullptr;
    std::vector<Engine::TrailRenderer*> _allTrails;
    std::vector<BaseSawGruntSpike*> _spikes;
    // Made on the first record that lists death effects; its length never changes.
    std::vector<Engine::ParticleEffect*> _deathFX;
    // Each instance's start size as its template made it, scaled for every spawn.
    std::vector<Engine::ParticleRange> _deathFXBaseSizes;
    bool _hasDeathFXSlots = false;
    General::ActionQueueTicker _deathQueue;

    const BaseSawGruntInfo* _info = nullptr;
    float _pushBackMultiplier = 0.0f;
    float _health = 0.0f;
    bool _isDying = false;
    bool _isAlive = false;
    bool _takingExplosionDamage = false;
    bool _diedInExplosion = false;
};

} // namespace Quillfen
