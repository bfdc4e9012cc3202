#pragma once

#include "core/IDamageable.h"
#include "core/IHittable.h"
#include "enemies/BaseBreakablePart.h"
#include "platform/events/Event.h"

namespace Engine {
class Collider;
class TrailRenderer;
} // namespace Engine

namespace General::Animation {
class SpriteFade;
}

namespace Quillfen {

class BaseSawGruntRenderer;

struct BaseSawGruntSpikeSettings {
    // Components
    Engine::TrailRenderer* mainTrail = nullptr;
    Engine::TrailRenderer* highlight = nullptr;
    // The spike's shape on its grunt's body (on a BaseSawGruntSpikeHitbox's object);
    // none: the collider on the spike's own object.
    Engine::Collider* hitbox = nullptr;
};

// A spike that takes hits before its owner's body does. Out of health it
// breaks off along its own pointing direction and fades out, its trails still
// drawing; its owner's revival puts it back and fades it in. Its owner sets
// its health and push before every use. The sprite is the one marked by the
// BaseSawGruntRenderer on the spike's own object.
class BaseSawGruntSpike : public General::Base::BaseBreakablePart,
                          public General::Interface::IDamageable,
                          public General::Interface::IHittable {
public:
    explicit BaseSawGruntSpike(const BaseSawGruntSpikeSettings& settings = {});

    // Reattached, trails erased, fading in. Health is the owner's to set first.
    void Reset() override;
    // Takes `damage`; breaks at 0 or below.
    void OnDamaged(float damage, float stoppingPower, Engine::Vector2 direction) override;
    // Only bullets hurt a spike, by their damage; the owner gets no push from it.
    void OnGotHit(Engine::Collider* hitter) override;

    // The same as OnDamaged, but a break raises no OnKilled.
    void OnExplosionDamaged(float damage, float stoppingPower, Engine::Vector2 direction);
    // Full health, attached and kinematic, collider off: the owner's dormant state.
    void OnInitialized();
    // Breaks the spike at once. Unless it was explosion damage, OnKilled is raised
    // first, while the spike is still attached.
    void OnKilledRoutine(float stoppingPower, bool wasExplosionDamage);

    float Health() const { return _health; }
    void SetHealth(float value) { _health = value; }
    float MaxHealth() const { return _maxHealth; }
    void SetMaxHealth(float value) { _maxHealth = value; }
    float PushBackForceMultiplier() const { return _pushBackForceMultiplier; }
    void SetPushBackForceMultiplier(float value) { _pushBackForceMultiplier = value; }
    // Switches the emitting of both trails.
    void SetTrailsEnabled(bool value);
    BaseSawGruntRenderer* Renderer() const { return _renderer; }
    // The collider the spike touches through while attached; none: its own object's.
    Engine::Collider* Hitbox() const { return _hitbox; }
    Engine::TrailRenderer* MainTrail() const { return _mainTrail; }
    Engine::TrailRenderer* HighlightTrail() const { return _highlight; }

    Engine::Event<BaseSawGruntSpike*> OnKilled;

protected:
    void CacheReferences() override;
    void OnDestroy() override;

private:
    void TakeDamage(float damage, float stoppingPower, bool isExplosionDamage);
    void FadeSprite(bool show);
    void OnFadeEnded();

    Engine::TrailRenderer* _mainTrail;
    Engine::TrailRenderer* _highlight;
    Engine::Collider* _hitbox;
    BaseSawGruntRenderer* _renderer = nullptr;
    General::Animation::SpriteFade* _fade = nullptr;
    float _health = 0.0f;
    float _maxHealth = 0.0f;
    float _pushBackForceMultiplier = 0.0f;
};

} // namespace Quillfen
