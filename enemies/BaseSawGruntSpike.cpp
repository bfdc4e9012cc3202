/*
 * Carries a spike from its first hit to its break and back. Plain damage, explosion damage and
 * bullet hits all meet in TakeDamage, which calls OnKilledRoutine once health reaches 0. The break
 * starts the sprite's fade-out, and the end of that fade stops the drifting. Reset fades the
 * sprite in again but leaves health alone; OnInitialized refills it from the maximum.
 */
#include "enemies/BaseSawGruntSpike.h"

#include "effects/SpriteFade.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseBullet.h"

namespace Quillfen {

BaseSawGruntSpike::BaseSawGruntSpike(const BaseSawGruntSpikeSettings& settings)
    : _mainTrail(settings.mainTrail), _highlight(settings.highlight), _hitbox(settings.hitbox) {}

void BaseSawGruntSpike::CacheReferences() {
    BaseBreakablePart::CacheReferences();
    if (_hitbox) SetCollider(_hitbox);
    _renderer = GetComponent<BaseSawGruntRenderer>();
    _fade = GetComponent<General::Animation::SpriteFade>();
    if (_fade) _fade->OnFadeEnded.Subscribe([this] { OnFadeEnded(); }, this);
}

void BaseSawGruntSpike::OnDestroy() {
    // The handler captures this spike, so it has to go before the spike does.
    if (_fade) _fade->OnFadeEnded.UnsubscribeAll(this);
    BaseBreakablePart::OnDestroy();
}

// Its trails are shorter than the fade: nothing of a broken spike is left to see.
void BaseSawGruntSpike::OnFadeEnded() {
    // A finished fade-in raises the same event and must not stop anything.
    if (!_fade->IsShowing()) StopDriftingUnseen();
}

void BaseSawGruntSpike::OnInitialized() {
    // The maximum starts at 0 and must be set before this, or the first hit breaks the spike
    // whatever its damage.
    _health = _maxHealth;
    SetIsPartKinematic(true);
    SetIsColliderActive(false);
    SetIsUnbroken(true);
}

void BaseSawGruntSpike::Reset() {
    BaseBreakablePart::Reset();
    // Cleared after the base has put the spike back, so the jump leaves no streak.
    if (_mainTrail) _mainTrail->Clear();
    if (_highlight) _highlight->Clear();
    FadeSprite(true);
}

void BaseSawGruntSpike::SetTrailsEnabled(bool value) {
    if (_mainTrail) _mainTrail->SetEmitting(value);
    if (_highlight) _highlight->SetEmitting(value);
}

void BaseSawGruntSpike::OnDamaged(float damage, float stoppingPower, Engine::Vector2) {
    TakeDamage(damage, stoppingPower, false);
}

void BaseSawGruntSpike::OnExplosionDamaged(float damage, float stoppingPower, Engine::Vector2) {
    TakeDamage(damage, stoppingPower, true);
}

void BaseSawGruntSpike::OnGotHit(Engine::Collider* hitter) {
    if (!hitter) return;
    const auto* bullet = hitter->Object().GetComponent<General::Base::BaseBullet>();
    if (bullet) TakeDamage(bullet->Damage(), bullet->StoppingPower(), false);
}

void BaseSawGruntSpike::TakeDamage(float damage, float stoppingPower, bool isExplosionDamage) {
    _health -= damage;
    if (_health <= 0.0f) OnKilledRoutine(stoppingPower, isExplosionDamage);
}

void BaseSawGruntSpike::OnKilledRoutine(float stoppingPower, bool wasExplosionDamage) {
    if (!wasExplosionDamage) OnKilled.Raise(this);
    // Stopping power 2 with multiplier 3 pushes by 6 times the up vector.
    OnBreakRoutine(OwnTransform().Up() * (stoppingPower * _pushBackForceMultiplier));
    FadeSprite(false);
}

void BaseSawGruntSpike::FadeSprite(bool show) {
    General::Animation::SpriteFade* fade = _renderer ? _renderer->SpriteFade() : nullptr;
    if (fade) fade->ShowAnimated(show);
}

} // namespace Quillfen
