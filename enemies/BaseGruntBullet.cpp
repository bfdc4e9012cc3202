#include "enemies/BaseGruntBullet.h"

#include "audio/AudioManager.h"
#include "effects/SpriteFade.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "player/ISawGruntBody.h"

namespace Quillfen {

void BaseGruntBullet::SetDeathFXColor(const Engine::Color& color) {
    if (!_deathFXMainModule) return;
    Engine::ParticleSettings settings = _deathFXMainModule->Settings();
    settings.startColor = color;
    _deathFXMainModule->SetSettings(settings);
}

void BaseGruntBullet::OnGotHit(Engine::Collider*) {
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::BulletHitBullet);
    // The shot that hit us switches itself off first, so we never hear of the
    // contact ourselves: the hit is our death.
    if (IsAlive() && !IsDying()) OnDeath();
}

void BaseGruntBullet::CacheReferences() {
    BaseTransformBoundBullet::CacheReferences();
    _spriteFade = Object().GetComponentInChildren<General::Animation::SpriteFade>(true);
    _deathFXMainModule = DeathFX();
}

void BaseGruntBullet::OnTriggerEnter(const Engine::Contact& contact) {
    // A live shot we touch hears of the contact after us and hits us, which
    // ends us; dying first would switch us off and spare it.
    if (IsTouchingLiveBullet(contact)) return;
    // Only a live shot hurts: a second contact in the step it died must not.
    const bool wasLive = IsAlive() && !IsDying();
    BaseTransformBoundBullet::OnTriggerEnter(contact);
    if (!wasLive || !contact.other) return;
    if (auto* body = contact.other->Object().GetComponent<ISawGruntBody>())
        body->OnExplosionDamage(Damage(), StoppingPower(), MoveDirection());
}

bool BaseGruntBullet::IsTouchingLiveBullet(const Engine::Contact& contact) const {
    if (!contact.other) return false;
    const auto* other = contact.other->Object().GetComponent<General::Base::BaseBullet>();
    return other && other->IsAlive() && !other->IsDying() && other->IsActiveAndEnabled();
}

} // namespace Quillfen
