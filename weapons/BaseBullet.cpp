/*
 * Runs the life of a pooled shot on two flags, alive and dying; with both down the bullet is free.
 * OnInstantiated puts it in that state, and OnSpawn shows it and starts the flight. While it
 * flies, FixedUpdate passes its up direction to the movement and rotation components, until a
 * trigger contact leads to OnDeath. Awake has to find the components before the rest can act on
 * them, and each one that is missing is skipped.
 */
#include "weapons/BaseBullet.h"

#include "audio/AudioManager.h"
#include "core/IHittable.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/math/MathOps.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace General::Base {

BaseBullet::BaseBullet(const BaseBulletSettings& settings)
    : _damage(settings.damage), _stoppingPower(settings.stoppingPower),
      _deathFXTemplate(settings.deathFXTemplate) {}

Engine::SceneObject* BaseBullet::GetSpawnableObject() { return &Object(); }

bool BaseBullet::IsAvailableForSpawn() { return !IsAlive() && !IsDying(); }

void BaseBullet::OnInstantiated() {
    SetIsVisible(false);
    SetIsInteractable(false);
    SetIsAlive(false);
    SetIsDying(false);
}

void BaseBullet::OnSpawn() {
    SetIsVisible(true);
    SetIsInteractable(true);
    SetIsAlive(true);
    SetIsDying(false);
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::BulletTravel);
}

// Both flag setters check for the free state, so routines end with whichever flag falls last.
// Raising dying before lowering alive keeps them running through a drawn-out death.
void BaseBullet::SetIsAlive(bool value) {
    _isAlive = value;
    EndRoutinesOnceFree();
}

void BaseBullet::SetIsDying(bool value) {
    _isDying = value;
    EndRoutinesOnceFree();
}

void BaseBullet::EndRoutinesOnceFree() {
    if (IsAvailableForSpawn()) StopAllRoutines();
}

bool BaseBullet::IsAlive() const { return _isAlive; }

bool BaseBullet::IsDying() const { return _isDying; }

void BaseBullet::SetIsVisible(bool value) {
    if (_sprite) _sprite->SetEnabled(value);
}

bool BaseBullet::IsVisible() const { return _sprite && _sprite->Enabled(); }

void BaseBullet::SetIsInteractable(bool value) {
    // Switches this component too, not just the collider. The movement is stopped only on the way
    // off; switching on leaves it to the next FixedUpdate to move the bullet.
    SetEnabled(value);
    if (_collider) _collider->SetEnabled(value);
    if (!value && _movement) _movement->Stop();
}

// A bullet without a collider reports false, even while the component itself is enabled.
bool BaseBullet::IsInteractable() const { return _collider && _collider->Enabled(); }

void BaseBullet::Awake() {
    CacheReferences();
    Initialize();
}

void BaseBullet::FixedUpdate() {
    if (!IsAlive() || IsDying()) return;
    const Engine::Vector2 direction = MoveDirection();
    if (_movement) _movement->Move(direction);
    // The angle is measured from +x: flying along +x gives 0 and straight up, (0, 1), gives 90.
    if (_rotation) _rotation->RotateTo(Engine::SignedAngle(Engine::Vector2::Right(), direction));
}

void BaseBullet::OnTriggerEnter(const Engine::Contact& contact) {
    // OnDeath lowers the alive flag, so a second contact in the same physics step finds the bullet
    // dead and hits nothing.
    if (!IsAlive() || IsDying()) return;
    if (contact.other) {
        // Told before OnDeath, while the bullet is still alive and its collider still enabled. A
        // contact with something that is not IHittable, or with no other collider, ends the shot
        // all the same.
        if (auto* hittable = contact.other->Object().GetComponent<General::Interface::IHittable>())
            hittable->OnGotHit(_collider);
    }
    OnDeath();
}

void BaseBullet::CacheReferences() {
    _transform = &GetTransform();
    _collider = GetComponent<Engine::Collider>();
    _sprite = Object().GetComponentInChildren<Engine::SpriteRenderer>(true);
    _movement = GetComponent<General::Movement::TopDownMovement>();
    _rotation = GetComponent<General::Movement::TopDownRotation>();
    // The check for an existing effect keeps a repeated call from making a second one.
    if (_deathFXTemplate && _deathFXTemplate->IsSet() && !_deathFX) {
        Engine::SceneObject* effect = World().Instantiate(*_deathFXTemplate, _transform);
        _deathFX = effect->GetComponentInChildren<Engine::ParticleEffect>(true);
    }
}

void BaseBullet::Initialize() {
    // The base values are the tuned ones. A later set-up (a transform-bound
    // bullet repeats it after its first spawn) must not take a shot's values,
    // which an unscaled-time gun has already multiplied.
    if (_hasBaseValues) return;
    _initialDamage = _damage;
    _initialStoppingPower = _stoppingPower;
    _hasBaseValues = true;
}

// The dying flag is not raised here, so lowering alive frees the bullet and ends its routines
// before the effect plays. A subclass that needs time to die has to raise dying before alive goes
// down.
void BaseBullet::OnDeath() {
    SetIsVisible(false);
    SetIsInteractable(false);
    SetIsAlive(false);
    if (_deathFX) _deathFX->Play();
}

// Goes through the movement component; without one the call does nothing.
void BaseBullet::SetPosition(Engine::Vector2 position) {
    if (_movement) _movement->SetPosition(position);
}

void BaseBullet::SetRotationAngle(float degrees) {
    if (_rotation) _rotation->SetAngle(degrees);
}

Engine::Vector2 BaseBullet::MoveDirection() const { return GetTransform().Up(); }

} // namespace General::Base
