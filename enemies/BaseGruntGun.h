#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/scene/Ref.h"
#include "weapons/BaseGun.h"

namespace Quillfen {

class BaseSawGruntRenderer;

// The yellow grunt's gun. Its bullets come from the grunt bullet pool and are
// dressed from the grunt's record on every shot (leash, trail, colour, damage,
// speed) rather than keeping their template's values. Every shot has its own
// sound. Releasing the trigger keeps the shot timer where it stopped, so a
// player who steps out of range and back in cannot reset the cadence.
class BaseGruntGun : public General::Base::BaseGun {
public:
    explicit BaseGruntGun(const General::Base::BaseGunSettings& settings = {}) : BaseGun(settings) {}

    // The gun's own sprite; none when its object has no grunt renderer.
    BaseSawGruntRenderer* Renderer() const { return _renderer; }

    // Bullets: what every bullet is leashed to (the player) and how it is dressed.
    Engine::Transform* Target() const;
    void SetTarget(Engine::Transform* target);
    float BulletDamage() const { return _bulletDamage; }
    void SetBulletDamage(float value) { _bulletDamage = value; }
    float BulletStoppingPower() const { return _bulletStoppingPower; }
    void SetBulletStoppingPower(float value) { _bulletStoppingPower = value; }
    float BulletMovementSpeed() const { return _bulletMovementSpeed; }
    void SetBulletMovementSpeed(float value) { _bulletMovementSpeed = value; }
    float BulletMovementSmoothing() const { return _bulletMovementSmoothing; }
    void SetBulletMovementSmoothing(float seconds) { _bulletMovementSmoothing = seconds; }
    const Engine::Gradient& TrailGradient() const { return _trailGradient; }
    void SetTrailGradient(const Engine::Gradient& gradient) { _trailGradient = gradient; }
    // The sprite and death-effect colour of every bullet.
    Engine::Color BulletColor() const { return _bulletColor; }
    void SetBulletColor(const Engine::Color& color) { _bulletColor = color; }
    float TrailDuration() const { return _trailDuration; }
    void SetTrailDuration(float seconds) { _trailDuration = seconds; }
    // Colours only the muzzle flash, when the gun has one.
    void SetMuzzleColor(const Engine::Color& color);

    // Lets go of the trigger alone: the shot timer and CanShoot stay as they are.
    void OnTriggerReleased() override;

protected:
    void CacheReferences() override;
    void InitializeBulletPool() override;
    void SetBulletPropertiesOnSpawn(ObjectPooling::IPoolable* pooledBullet) override;
    void PlayOnShootFX() override;

private:
    BaseSawGruntRenderer* _renderer = nullptr;
    Engine::Ref<Engine::SceneObject> _target;
    float _bulletDamage = 0.0f;
    float _bulletStoppingPower = 0.0f;
    float _bulletMovementSpeed = 0.0f;
    float _bulletMovementSmoothing = 0.0f;
    Engine::Gradient _trailGradient;
    Engine::Color _bulletColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _trailDuration = 0.0f;
};

} // namespace Quillfen
