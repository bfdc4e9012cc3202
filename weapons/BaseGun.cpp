/*
 * Fires pooled bullets for as long as the trigger is held. The trigger methods only set state;
 * FixedUpdate reads it, calls Shoot when a shot is due and lets the ticker decide about the next
 * step. Shoot takes a bullet from the pool, sets it up, spawns it, plays the effects and raises
 * the recoil and camera shake events. The current fire rate is kept apart from its initial value,
 * and each change of it has to reach the ticker as a new period.
 */
#include "weapons/BaseGun.h"

#include "audio/AudioManager.h"
#include "core/ObjectPool.h"
#include "effects/SpriteFade.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/audio/AudioOutput.h"
#include "platform/math/MathOps.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseBullet.h"

#include <cmath>
#include <limits>

namespace General::Base {

namespace {
// Spread of a shot in whole degrees: -5 up to +4.
constexpr int SPREAD_MIN = -5;
constexpr int SPREAD_MAX_EXCLUSIVE = 5;
} // namespace

BaseGun::BaseGun(const BaseGunSettings& settings)
    : _firePoint(settings.firePoint), _fireRate(settings.fireRate), _recoil(settings.recoil),
      _cameraShakeIntensity(settings.cameraShakeIntensity), _cameraShakeTime(settings.cameraShakeTime),
      _muzzleFlashTemplate(settings.muzzleFlashTemplate), _muzzleFlashSound(settings.muzzleFlashSound),
      _rateMultiplierOnUnscaledTime(settings.rateMultiplierOnUnscaledTime),
      _shootTicker(ShotPeriod(settings.fireRate), true) {}

void BaseGun::Awake() {
    CacheReferences();
    Initialize();
}

void BaseGun::Start() { InitializeBulletPool(); }

void BaseGun::FixedUpdate() {
    if (!_isActive || !_triggerPressed) return;
    // The shot comes before the tick, so a gun that is ready fires on the first step of a press.
    // The ticker runs only while the gun is active and the trigger is held.
    if (_canShoot && _fireRate > 0.0f) Shoot();
    _canShoot = _shootTicker.Tick();
}

void BaseGun::CacheReferences() {
    _transform = &GetTransform();
    if (!_firePoint) _firePoint = _transform;
    _spriteFade = GetComponent<General::Animation::SpriteFade>();
}

void BaseGun::Initialize() {
    _shootTicker.SetDuration(ShotPeriod(_fireRate));
    // Remembered as the values to start from: SetUsingUnscaledTime works out the rate from the
    // initial one.
    _initialRecoil = _recoil;
    _initialFireRate = _fireRate;
    if (_muzzleFlashTemplate && _muzzleFlashTemplate->IsSet()) {
        Engine::SceneObject* flash =
            World().Instantiate(*_muzzleFlashTemplate, _firePoint->Position(), 0.0f, _transform);
        _muzzleFlash = flash->GetComponentInChildren<Engine::ParticleEffect>(true);
    }
}

// Without a registry the pool stays null, and Shoot then returns before doing anything.
void BaseGun::InitializeBulletPool() {
    ObjectPooling::ObjectPool* registry = ObjectPooling::ObjectPool::Instance();
    _bulletPool = registry ? registry->GetPoolEntity(ObjectPooling::PoolType::BaseBullet) : nullptr;
}

void BaseGun::SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) {
    auto* bullet = pooledBullet->GetSpawnableObject()->GetComponent<BaseBullet>();
    // A pooled object that has no BaseBullet is left as it is; Shoot still spawns it.
    if (!bullet) return;
    const float spread = static_cast<float>(Engine::Random::Range(SPREAD_MIN, SPREAD_MAX_EXCLUSIVE));
    bullet->SetPosition(FirePosition());
    bullet->SetRotationAngle(AimAngle() + spread);
    // Written on every shot, for true and false alike, because a pooled bullet may still carry the
    // clock of the gun that used it last.
    if (General::Movement::TopDownMovement* movement = bullet->Movement())
        movement->SetUsingUnscaledTime(_usingUnscaledTime);
    const float factor = _usingUnscaledTime ? _rateMultiplierOnUnscaledTime : 1.0f;
    // Multiplies the bullet's initial value, not its current one. With an initial damage of 1 and
    // a factor of 2, each reuse gives 2, where the current value would grow to 4, then 8.
    bullet->SetDamage(bullet->InitialDamage() * factor);
    bullet->SetStoppingPower(bullet->InitialStoppingPower() * factor);
}

void BaseGun::PlayOnShootFX() {
    if (_muzzleFlash) _muzzleFlash->Play();
    // The source is kept until the trigger is released, so a held trigger asks for the sound once,
    // not once per shot. If Play gave no source, the next shot asks again.
    if (!_shootAudioSource) {
        if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
            _shootAudioSource = audio->Play(_muzzleFlashSound);
    }
}

void BaseGun::OnTriggerPressed() { _triggerPressed = true; }

// Resets the ticker and marks the gun ready, so the next press fires on its first step. Dropping
// the audio source lets that press start the sound again.
void BaseGun::OnTriggerReleased() {
    _shootTicker.Reset();
    _shootAudioSource = nullptr;
    _triggerPressed = false;
    _canShoot = true;
}

void BaseGun::Shoot() {
    if (!_bulletPool) return;
    ObjectPooling::IPoolable* bullet = _bulletPool->GetSpawanable();
    if (!bullet) return;
    // Set up before OnSpawn, so the bullet is already in place, turned and given its damage when
    // it becomes visible and can touch things.
    SetBulletPropertiesOnSpawn(bullet);
    bullet->OnSpawn();
    PlayOnShootFX();
    if (OnRecoilAdded.HasListeners()) OnRecoilAdded.Raise(_firePoint->Up() * _recoil);
    if (OnCameraShake.HasListeners()) OnCameraShake.Raise(_cameraShakeIntensity, _cameraShakeTime);
}

// Replaces the initial values along with the current ones. The rate is used as given; the
// multiplier enters it in SetUsingUnscaledTime.
void BaseGun::SetDefaultParameters(float fireRate, float recoil, float fireRateMultiplierOnUnscaledTime) {
    _initialFireRate = fireRate;
    _fireRate = fireRate;
    _shootTicker.SetDuration(ShotPeriod(_fireRate));
    _initialRecoil = recoil;
    _recoil = recoil;
    _rateMultiplierOnUnscaledTime = fireRateMultiplierOnUnscaledTime;
}

Engine::Transform* BaseGun::AimDirectionHolder() const {
    Engine::SceneObject* holder = _aimDirectionHolder.Get();
    // Null when no holder is set; AimAngle then falls back to the fire point.
    return holder ? &holder->GetTransform() : nullptr;
}

void BaseGun::SetAimDirectionHolder(Engine::Transform* holder) {
    _aimDirectionHolder = holder ? &holder->Object() : nullptr;
}

void BaseGun::SetUsingUnscaledTime(bool value) {
    _usingUnscaledTime = value;
    // Starts from the initial rate, so repeated calls do not multiply twice, and a rate given
    // through SetFireRate is replaced. An initial 300 with a multiplier of 2 becomes 600, and
    // false brings back 300.
    _fireRate = value ? _initialFireRate * _rateMultiplierOnUnscaledTime : _initialFireRate;
    _shootTicker.SetDuration(ShotPeriod(_fireRate));
}

void BaseGun::SetFireRate(float value) {
    // The initial rate is left alone, so this value lasts until the next call that works the rate
    // out again.
    _fireRate = value;
    _shootTicker.SetDuration(ShotPeriod(value));
}

// A rate of 300 gives a period of 60 / 300 = 0.2, and 600 gives 0.1.
float BaseGun::ShotPeriod(float fireRate) {
    // A rate of 0 or below never comes round: the timer never expires (a
    // negative period would expire on every step).
    return fireRate > 0.0f ? 60.0f / fireRate : std::numeric_limits<float>::infinity();
}

Engine::Vector2 BaseGun::FirePosition() const { return _firePoint->Position(); }

float BaseGun::AimAngle() const {
    const Engine::Transform* source = AimDirectionHolder();
    if (!source) source = _firePoint;
    // The signed angle from +x to the source's up direction, taken from its
    // angle so that an up along -x is exactly +180 rather than a rounding of -180.
    float angle = std::fmod(source->Angle() + 90.0f + 180.0f, 360.0f);
    // fmod keeps the sign of its input. An angle of -300 gives -30 here, then 330, and 150 after
    // the shift back. An angle of 0 gives 270 and ends at 90, straight up.
    if (angle < 0.0f) angle += 360.0f;
    angle -= 180.0f;
    // An angle of 90 points up along -x: 360 wraps to 0, the shift gives -180, and this turns it
    // into 180. Results stay above -180 and up to 180.
    return angle <= -180.0f ? 180.0f : angle;
}

} // namespace General::Base
