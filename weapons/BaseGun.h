#pragma once

#include "audio/EventClipType.h"
#include "core/Ticker.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class AudioOutput;
class ObjectTemplate;
class ParticleEffect;
class SceneObject;
class Transform;
} // namespace Engine

namespace ObjectPooling {
class IPoolable;
class PoolEntity;
} // namespace ObjectPooling

namespace General::Animation {
class SpriteFade;
}

namespace General::Base {

struct BaseGunSettings {
    // Gun Properties
    Engine::Transform* firePoint = nullptr; // where bullets appear; none: the gun's own transform
    float fireRate = 0.0f;                  // shots per minute
    float recoil = 0.0f;
    // Camera Properties
    float cameraShakeIntensity = 0.0f;
    float cameraShakeTime = 0.0f;
    // Muzzle
    const Engine::ObjectTemplate* muzzleFlashTemplate = nullptr; // a particle effect at its root
    General::Audio::Enums::EventClipType muzzleFlashSound = General::Audio::Enums::EventClipType::BulletShoot;
    // On Unscaled Time
    float rateMultiplierOnUnscaledTime = 400.0f;
};

// Fires bullets from its pool while its trigger is held and it is active, one
// shot per period of 60 / fire rate seconds counted in physics steps. Each shot
// places and aims a bullet at the fire point with a little spread, then plays
// the muzzle flash and sound and raises recoil and camera-shake events. In
// unscaled-time mode the fire rate and the bullets' damage and stopping power
// are multiplied and the bullets move on their unscaled-time settings.
class BaseGun : public Engine::Component {
public:
    explicit BaseGun(const BaseGunSettings& settings = {});

    void SetDefaultParameters(float fireRate, float recoil, float fireRateMultiplierOnUnscaledTime);

    General::Animation::SpriteFade* SpriteFade() const { return _spriteFade; }
    float InitialRecoil() const { return _initialRecoil; }
    float InitialFireRate() const { return _initialFireRate; }
    bool CanShoot() const { return _canShoot; }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value) { _isActive = value; }
    // Whose up direction aims the bullets instead of the fire point's; none: the fire point.
    Engine::Transform* AimDirectionHolder() const;
    void SetAimDirectionHolder(Engine::Transform* holder);
    // Seconds between shots; endless for a rate of 0 or below, which holds fire.
    float BurstDuration() const { return ShotPeriod(_fireRate); }
    bool UsingUnscaledTime() const { return _usingUnscaledTime; }
    void SetUsingUnscaledTime(bool value);
    float FireRate() const { return _fireRate; }
    // Keeps InitialFireRate.
    void SetFireRate(float value);
    float Recoil() const { return _recoil; }
    void SetRecoil(float value) { _recoil = value; }

    Engine::Transform* FirePoint() const { return _firePoint; }
    float RateMultiplierOnUnscaledTime() const { return _rateMultiplierOnUnscaledTime; }
    bool IsTriggerPressed() const { return _triggerPressed; }
    const General::Ticker& ShootTicker() const { return _shootTicker; }
    Engine::ParticleEffect* MuzzleFlash() const { return _muzzleFlash; }

    // Raised with recoil x the fire point's up direction on every shot.
    Engine::Event<Engine::Vector2> OnRecoilAdded;
    // Raised with (intensity, seconds) on every shot.
    Engine::Event<float, float> OnCameraShake;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    virtual void CacheReferences();
    virtual void Initialize();
    virtual void InitializeBulletPool();
    virtual void SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet);
    virtual void PlayOnShootFX();

public:
    // Firing starts at the next physics step.
    virtual void OnTriggerPressed();
    // The next press fires on its first physics step.
    virtual void OnTriggerReleased();

protected:
    void Shoot();
    void SetCanShoot(bool value) { _canShoot = value; }
    // The trigger alone, keeping the shot timer and CanShoot as they are.
    void SetIsTriggerPressed(bool value) { _triggerPressed = value; }
    void SetBulletPool(ObjectPooling::PoolEntity* pool) { _bulletPool = pool; }
    ObjectPooling::PoolEntity* BulletPool() const { return _bulletPool; }
    Engine::Transform& OwnTransform() const { return *_transform; }
    // The fire point's world position and the aim angle (degrees from +x, in [-180, 180]).
    Engine::Vector2 FirePosition() const;
    float AimAngle() const;

private:
    static float ShotPeriod(float fireRate);

    Engine::Transform* _firePoint;
    float _fireRate;
    float _recoil;
    float _cameraShakeIntensity;
    float _cameraShakeTime;
    const Engine::ObjectTemplate* _muzzleFlashTemplate;
    General::Audio::Enums::EventClipType _muzzleFlashSound;
    float _rateMultiplierOnUnscaledTime;

    Engine::Transform* _transform = nullptr;
    General::Animation::SpriteFade* _spriteFade = nullptr;
    ObjectPooling::PoolEntity* _bulletPool = nullptr;
    Engine::ParticleEffect* _muzzleFlash = nullptr;
    General::Ticker _shootTicker;
    Engine::Ref<Engine::AudioOutput> _shootAudioSource;
    Engine::Ref<Engine::SceneObject> _aimDirectionHolder;
    float _initialRecoil = 0.0f;
    float _initialFireRate = 0.0f;
    bool _canShoot = true;
    bool _isActive = false;
    bool _usingUnscaledTime = false;
    bool _triggerPressed = false;
};

} // namespace General::Base
