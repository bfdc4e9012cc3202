/*
 * Supplies the grunt's side of a shot to the base gun: the pool a bullet comes from, how it is
 * dressed, and what is seen and heard. The bullet setters only store values, which are copied onto
 * each bullet as it spawns, so a change shows from the next shot on. The muzzle colour goes
 * straight to the particle effect instead.
 */
#include "enemies/BaseGruntGun.h"

#include "audio/AudioManager.h"
#include "core/ObjectPool.h"
#include "effects/SpriteFade.h"
#include "enemies/BaseGruntBullet.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "movement/TopDownMovement.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

Engine::Transform* BaseGruntGun::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void BaseGruntGun::SetTarget(Engine::Transform* target) { _target = target ? &target->Object() : nullptr; }

void BaseGruntGun::SetMuzzleColor(const Engine::Color& color) {
    Engine::ParticleEffect* flash = MuzzleFlash();
    if (!flash) return;
    Engine::ParticleSettings settings = flash->Settings();
    // The settings are read, changed and written back whole, so the flash keeps everything except
    // its start colour.
    settings.startColor = color;
    flash->SetSettings(settings);
}

void BaseGruntGun::OnTriggerReleased() { SetIsTriggerPressed(false); }

void BaseGruntGun::CacheReferences() {
    BaseGun::CacheReferences();
    _renderer = GetComponent<BaseSawGruntRenderer>();
}

void BaseGruntGun::InitializeBulletPool() {
    ObjectPooling::ObjectPool* registry = ObjectPooling::ObjectPool::Instance();
    SetBulletPool(registry ? registry->GetPoolEntity(ObjectPooling::PoolType::GruntBullet) : nullptr);
}

void BaseGruntGun::SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) {
    // The base goes first, so the grunt's values are the last ones written. A pooled bullet may
    // have been fired before with other values, which is why each one is set again on every spawn.
    BaseGun::SetBulletPropertiesOnSpawn(pooledBullet);
    auto* bullet = pooledBullet->GetSpawnableObject()->GetComponent<BaseGruntBullet>();
    if (!bullet) return;
    bullet->SetCentralTransform(Target());
    bullet->SetTrailColor(_trailGradient);
    bullet->SetTrailDuration(_trailDuration);
    if (General::Animation::SpriteFade* fade = bullet->SpriteFade()) fade->SetColor(_bulletColor);
    bullet->SetDeathFXColor(_bulletColor);
    bullet->SetDamage(_bulletDamage);
    bullet->SetStoppingPower(_bulletStoppingPower);
    if (General::Movement::TopDownMovement* movement = bullet->Movement()) {
        movement->SetMovementSpeed(_bulletMovementSpeed);
        movement->SetMovementSmoothing(_bulletMovementSmoothing);
    }
}

void BaseGruntGun::PlayOnShootFX() {
    if (Engine::ParticleEffect* flash = MuzzleFlash()) flash->Play();
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::EnemyBulletShoot);
}

} // namespace Quillfen
