/*
 * Fires the craft's guns from the right stick, moves the craft up and down its unlock levels and
 * works out what a hit costs. Start gathers the guns before it asks for the first level, because
 * level changes are ignored while there are none. Each frame turns the stick into press and
 * release edges for the guns, then plays one waiting layout if no gun is moving. A bullet goes
 * through the game manager when there is one and straight to OnPlayerHit otherwise. Unlocks,
 * demotions and death all end in SetOffExplosion, and both level directions share
 * SetGunUnlockLevel and its queue of layouts.
 */
#include "player/CharacterShooter.h"

#include "audio/AudioManager.h"
#include "core/Constants.h"
#include "core/TimeUtil.h"
#include "effects/CameraShake.h"
#include "effects/SpriteFade.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "player/CharacterMovement.h"
#include "player/CharacterRotation.h"
#include "player/ICharacterIndicator.h"
#include "player/ICharacterSpikeManager.h"
#include "player/IPlayerGameManager.h"
#include "weapons/BaseAnimatableGun.h"
#include "weapons/BaseBullet.h"

#include <string>

namespace Quillfen {

namespace {

using General::Audio::AudioManager;
using EventClipType = General::Audio::Enums::EventClipType;

// Unlock levels whose layout may wait before the queue has to grow.
constexpr size_t QUEUED_ANIMATIONS_RESERVED = 32;

// Built on the first call and then shared by every craft that brings no tuning of its own; it is
// const, so sharing cannot let one craft alter another's values.
std::shared_ptr<const CharacterInfo> DefaultCharacterInfo() {
    static const auto defaults = std::make_shared<const CharacterInfo>();
    return defaults;
}

// Empty slots in the list are skipped.
void PlayAll(const std::vector<Engine::ParticleEffect*>& effects) {
    for (Engine::ParticleEffect* effect : effects)
        if (effect) effect->Play();
}

void PlaySound(EventClipType eventType) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(eventType);
}

void Shake(float intensity, float duration) {
    if (General::Camera::CameraShake* shake = General::Camera::CameraShake::Instance())
        shake->Shake(intensity, duration);
}

IPlayerGameManager* Manager() { return IPlayerGameManager::Instance(); }

// Compares squared lengths, which saves a square root. The comparison is strict, so a stick
// exactly on the limit counts as released.
bool PastDeadZone(Engine::Vector2 stick) { return stick.SqrMagnitude() > Constants::SHOOT_DEADZONE_SQUARED; }

} // namespace

// The settings arrive by value, so their lists and shared pointers are moved rather than copied.
// The fallback for a null characterInfo is what lets the rest of the class dereference
// _characterInfo without a check.
CharacterShooter::CharacterShooter(CharacterShooterSettings settings)
    : _movement(settings.movement), _rotation(settings.rotation), _indicator(settings.indicator),
      _spikes(settings.spikes), _rotationStick(settings.rotationStick), _collider(settings.collider),
      _spriteFade(settings.spriteFade),
      _characterInfo(settings.characterInfo ? std::move(settings.characterInfo) : DefaultCharacterInfo()),
      _nozzleInfo(std::move(settings.nozzleInfo)), _unlockFXs(std::move(settings.unlockFXs)),
      _hitFXs(std::move(settings.hitFXs)) {}

CharacterShooter::~CharacterShooter() = default;

// ---- set-up ------------------------------------------------------------------------

void CharacterShooter::Awake() { CacheReferences(); }

// The order matters: SetupGuns fills _guns, and SetGunUnlockLevel returns at once while that list
// is empty. The last call lays the guns out for level 0 and also reports that level to the game
// manager.
void CharacterShooter::Start() {
    Initialize();
    SetupSelf();
    SetupSpikes();
    SetupGuns();
    SetGunUnlockLevel(_currentlyUnlockedLevel);
}

void CharacterShooter::CacheReferences() {
    // Only what the settings left null is looked up, so a control passed in from another object is
    // kept.
    if (!_movement) _movement = GetComponent<CharacterMovement>();
    if (!_rotation) _rotation = GetComponent<CharacterRotation>();
    _body = GetComponent<Engine::PhysicsBody>();
    CacheMovement();
}

// The controls find their movement and rotation when they wake, which may be after
// this component does; until then the craft's own ones stand in.
void CharacterShooter::CacheMovement() {
    _topDownMovement = _movement && _movement->Movement()
                           ? _movement->Movement()
                           : GetComponent<General::Movement::TopDownMovement>();
    _topDownRotation = _rotation && _rotation->Rotation()
                           ? _rotation->Rotation()
                           : GetComponent<General::Movement::TopDownRotation>();
}

void CharacterShooter::Initialize() {
    // A second look after the one in Awake: a control that has woken in the meantime now supplies
    // its own movement or rotation.
    CacheMovement();
    // Done before SetupSpikes subscribes to the shield's blasts, so none of those reaches
    // _explosions unprepared.
    _explosions.Prepare(_body, _characterInfo->AffectedByExplosionLayer);
    _animationQueue.reserve(QUEUED_ANIMATIONS_RESERVED);
}

void CharacterShooter::SetupSelf() {
    if (_spriteFade) _spriteFade->SetAnimationDuration(_characterInfo->FadeDelay);
}

void CharacterShooter::SetupSpikes() {
    if (!_spikes) return;
    // This is a bare pointer and keeps nothing alive; the tuning lives as long as some shared
    // pointer, such as _characterInfo, still holds it.
    _spikes->SetCharacterInfo(_characterInfo.get());
    _spikes->OnExplosion.Subscribe([this](ExplosionEffects effects) { SetOffExplosion(effects); }, this);
}

void CharacterShooter::SetupGuns() {
    // A gun's position in this list is its unlock level and its index into the layout's scales and
    // angles, so a different order changes which gun joins when.
    Object().GetComponentsInChildren(_guns);
    const CharacterInfo& info = *_characterInfo;
    for (General::Base::BaseAnimatableGun* gun : _guns) {
        // Bullets fly where the craft faces, whatever way the gun itself is turned.
        gun->SetAimDirectionHolder(&GetTransform());
        gun->OnRecoilAdded.Subscribe(
            [this](Engine::Vector2 recoil) {
                // The movement is looked up when the recoil arrives, not when subscribing, so a
                // later change of _topDownMovement is respected.
                if (_topDownMovement) _topDownMovement->AddImpulse(recoil);
            },
            this);
        gun->OnCameraShake.Subscribe([](float intensity, float duration) { Shake(intensity, duration); },
                                     this);
        if (General::Animation::SpriteFade* fade = gun->SpriteFade())
            fade->SetAnimationDuration(info.FadeDelay);
        gun->SetDefaultParameters(info.InitialFireRate, info.InitialRecoil,
                                  info.FireRateMultiplierOnUnscaledTime);
    }
    WarnAboutShortLayouts();
}

// The asset reader refuses such layouts; a craft put together in code may still bring one.
void CharacterShooter::WarnAboutShortLayouts() const {
    if (!_nozzleInfo) return;
    const size_t guns = _guns.size();
    // There is one level per gun, so the gun count is also the number of layouts to check.
    for (size_t level = 0; level < guns; ++level) {
        const auto& layout = _nozzleInfo->GetGunOrientationsAt(static_cast<int>(level));
        // Both lists must cover every gun: with 5 guns, a layout of 5 angles and 4 scales still
        // gets the warning.
        if (layout.NozzleAngles.size() >= guns && layout.NozzleScales.size() >= guns) continue;
        Engine::Log::Warning("CharacterShooter: the gun layout of level " + std::to_string(level) +
                             " does not place all " + std::to_string(guns) +
                             " guns; the others keep their scale and angle");
    }
}

// ---- every frame -------------------------------------------------------------------

void CharacterShooter::Update() {
    // Must stay ahead of CacheInput, which overwrites the flags read here. A press read in frame
    // 10 reaches the guns in frame 10 and the manager in frame 11.
    CheckGameManager();
    CacheInput();
    CheckGuns();
    CheckQueuedAnimations();
}

// The flags are those of the previous frame's read: the reticle follows the guns a frame later.
void CharacterShooter::CheckGameManager() {
    IPlayerGameManager* manager = Manager();
    if (!manager) return;
    if (_triggerJustPressed)
        manager->SetIsFiring(true);
    else if (_triggerJustReleased)
        manager->SetIsFiring(false);
}

// An edge is a difference between this frame's stick and the last one's, so each flag lasts one
// read and the two are never true together. A stick held past the dead zone raises neither. If the
// stick is missing, a default direction is read instead.
void CharacterShooter::CacheInput() {
    const Engine::Vector2 direction = _rotationStick ? _rotationStick->Direction() : Engine::Vector2{};
    _triggerJustPressed = !PastDeadZone(_lastFrameStickDirection) && PastDeadZone(direction);
    _triggerJustReleased = PastDeadZone(_lastFrameStickDirection) && !PastDeadZone(direction);
    _lastFrameStickDirection = direction;
}

// Every gun hears the edges, active or not; only the active ones fire while the trigger is held.
void CharacterShooter::CheckGuns() {
    for (General::Base::BaseAnimatableGun* gun : _guns) {
        if (_triggerJustPressed) gun->OnTriggerPressed();
        if (_triggerJustReleased) gun->OnTriggerReleased();
    }
}

void CharacterShooter::CheckQueuedAnimations() {
    if (!IsPlayerAlive() || IsAnyGunAnimating() || QueuedAnimationCount() == 0) return;
    // Entries are taken by moving the head rather than erasing the front. With levels 2 and 3
    // waiting, the first call takes 2 and leaves the head at 1; the next takes 3, the head reaches
    // the size 2, and the list is emptied for reuse. Until then, taken entries still occupy their
    // slots.
    const int level = _animationQueue[_animationQueueHead++];
    if (_animationQueueHead == _animationQueue.size()) {
        _animationQueue.clear();
        _animationQueueHead = 0;
    }
    // No gun is animating at this point, so the layout is played and not queued again.
    PlayUnlockAnimation(level);
}

bool CharacterShooter::IsPlayerAlive() const {
    // The manager's answer wins whenever there is one; _hasDied decides only without it.
    if (const IPlayerGameManager* manager = Manager()) return manager->IsPlayerAlive();
    return !_hasDied;
}

// ---- levels ------------------------------------------------------------------------

void CharacterShooter::SetGunUnlockLevel(int index) {
    if (!IsPlayerAlive() || _guns.empty()) return;
    // Levels outside the guns are dropped: with 4 guns the valid ones are 0 to 3, so an unlock at
    // level 3 asks for 4 and changes nothing. Without a nozzle asset the level does not move
    // either.
    if (index < 0 || index >= GunCount() || !_nozzleInfo) return;
    // The level counts from here on, even if its layout has to wait in the queue, so the guns on
    // screen may lag behind it.
    _currentlyUnlockedLevel = index;
    if (IPlayerGameManager* manager = Manager()) manager->OnGunUnlocked(index);
    PlayUnlockAnimation(index);
}

// Layouts asked for while the guns still move wait their turn, each played in
// full even when a later level change has made it outdated.
void CharacterShooter::PlayUnlockAnimation(int index) {
    if (_guns.empty() || !_nozzleInfo || index < 0 || index >= GunCount()) return;
    if (IsAnyGunAnimating()) {
        _animationQueue.push_back(index);
        return;
    }
    const auto& layout = _nozzleInfo->GetGunOrientationsAt(index);
    for (size_t i = 0; i < _guns.size(); ++i) {
        General::Base::BaseAnimatableGun* gun = _guns[i];
        // A gun the layout leaves out keeps its scale, yet still turns on or off when the animation ends.
        const Engine::Vector2 scale =
            i < layout.NozzleScales.size() ? layout.NozzleScales[i] : gun->ScalePivot()->LocalScale();
        gun->ScaleTo(scale, layout.ScaleAnimationDelay);
        if (i < layout.NozzleAngles.size())
            gun->RotateTo(layout.NozzleAngles[i], layout.RotationAnimationDelay);
        // At level 1 with 4 guns, guns 0 and 1 are set to turn on and guns 2 and 3 to turn off.
        // The same line therefore serves unlocks and demotions.
        gun->SetIsActivating(static_cast<int>(i) <= index);
    }
}

void CharacterShooter::OnUnlockGun() {
    // At the top level this has no effect, yet the blast, effects and flash below still happen.
    SetGunUnlockLevel(_currentlyUnlockedLevel + 1);
    SetOffExplosion(_characterInfo->UnlockEffects);
    PlayUnlockFXs();
    if (IPlayerGameManager* manager = Manager()) manager->ScreenFlash();
}

// ---- hits --------------------------------------------------------------------------

void CharacterShooter::OnGotHit(Engine::Collider* hitter) {
    if (!hitter) return;
    const auto* bullet = hitter->Object().GetComponent<General::Base::BaseBullet>();
    if (!bullet) return;
    // The push comes before any check of the invulnerability window, so a bullet that costs
    // nothing still moves the craft.
    if (_topDownMovement) _topDownMovement->AddImpulse(bullet->MoveDirection() * bullet->StoppingPower());
    if (IPlayerGameManager* manager = Manager()) {
        // The manager decides whether the hit counts; calling OnPlayerHit here as well could
        // charge one bullet twice.
        manager->OnCharacterHit(&hitter->Object());
        return;
    }
    OnPlayerHit(&hitter->Object());
}

void CharacterShooter::OnPlayerHit(const Engine::SceneObject* hitter) {
    // The game manager forwards hits only to a living craft; a craft without one checks itself.
    if (!IsPlayerAlive()) return;
    OnHitTaken.Raise();
    const float now = Engine::Time::TimeSinceStart();
    // _hasBeenHit is needed because _timeLastHit starts at 0, which would make a hit in the first
    // moments look like a repeat. Hits inside the window do not extend it: with 0.3 seconds, after
    // a hit at 10.0 one at 10.2 sets off only the small blast, and one at 10.4 counts in full.
    if (_hasBeenHit && now - _timeLastHit <= _characterInfo->InvulernabilityWindow) {
        SetOffExplosion(_characterInfo->HitWhileInvulernableEffects);
        return;
    }
    _hasBeenHit = true;
    _timeLastHit = now;
    // Checked after the time is stored, so a hit taken by the shield opens the invulnerability
    // window too. That protects the craft just after its last spike breaks.
    if (SpikesEnabled()) {
        if (!_spikes->DamageASpike()) LowerBrokenShield();
        return;
    }
    if (_currentlyUnlockedLevel <= 0) {
        if (OnKilledBy.HasListeners()) OnKilledBy.Raise(hitter);
        StartRoutine(OnPlayerDeathRoutine());
    }
    else
        OnPlayerDemoted();
}

void CharacterShooter::LowerBrokenShield() {
    // With a manager, the shield is lowered through it and not here; only a craft on its own
    // switches its spikes off directly.
    if (IPlayerGameManager* manager = Manager()) {
        manager->ActivateCharacterShield(false);
        return;
    }
    SetSpikesEnabled(false);
}

void CharacterShooter::OnPlayerDemoted() {
    // Called only above level 0, so the new level is never negative. The manager hears
    // OnGunUnlocked with the lower level first, then OnPlayerDemoted.
    SetGunUnlockLevel(_currentlyUnlockedLevel - 1);
    PlayHitFXs();
    SetOffExplosion(_characterInfo->HitEffects);
    if (IPlayerGameManager* manager = Manager()) {
        manager->HitFlash();
        manager->OnPlayerDemoted();
    }
}

Engine::Routine CharacterShooter::OnPlayerDeathRoutine() {
    if (IPlayerGameManager* manager = Manager()) manager->OnPlayerDied();
    // Without a manager this is what makes IsPlayerAlive false, so later hits, level changes and
    // queued layouts are ignored.
    _hasDied = true;
    if (_indicator) _indicator->Reset();
    SetControlEnabled(false);
    SetSpritesEnabled(false);
    SetColliderEnabled(false);
    // The craft is already stopped, fading and without its collider when the death blast goes off
    // a frame later.
    co_await Engine::NextFrame{};
    PlayDeathFXs();
    SetOffExplosion(_characterInfo->DeathEffects);
    // The manager is fetched again because the one found before the wait may be gone by now.
    if (IPlayerGameManager* manager = Manager()) manager->HitFlash();
}

void CharacterShooter::PlayUnlockFXs() {
    PlayAll(_unlockFXs);
    PlaySound(EventClipType::GunUnlock);
}

void CharacterShooter::PlayHitFXs() {
    PlayAll(_hitFXs);
    PlaySound(EventClipType::PlayerHit);
}

void CharacterShooter::PlayDeathFXs() {
    // Death uses the same particle effects as a hit; only the sound differs.
    PlayAll(_hitFXs);
    PlaySound(EventClipType::PlayerDeath);
}

// ---- explosions --------------------------------------------------------------------

void CharacterShooter::SetOffExplosion(const ExplosionEffects& effects) {
    // Listeners are told first, before the blast, the time scale and the shake are started.
    OnExplosionSetOff.Raise(effects);
    _explosions.SetOff(effects);
    if (TimeUtil* time = TimeUtil::Instance())
        time->SetTimeScale(effects.TimeScale, effects.TimeDuration, effects.TimeScalePriority);
    Shake(effects.CameraIntensity, effects.CameraDuration);
}

// ---- properties --------------------------------------------------------------------

int CharacterShooter::GunCount() const { return static_cast<int>(_guns.size()); }

// A craft without guns counts as being at the top, since it has nothing left to unlock.
bool CharacterShooter::AtMaxUnlockLevel() const {
    return _guns.empty() || _currentlyUnlockedLevel >= GunCount() - 1;
}

bool CharacterShooter::IsAnyGunAnimating() const {
    for (const General::Base::BaseAnimatableGun* gun : _guns)
        if (gun->IsAnimatingScale() || gun->IsAnimatingRotation()) return true;
    return false;
}

// A craft out of the player's control stops where it is: nothing steers it any more.
void CharacterShooter::SetControlEnabled(bool value) {
    if (_movement) _movement->SetEnabled(value);
    if (!value && _topDownMovement) _topDownMovement->Stop();
    if (_rotation) _rotation->SetEnabled(value);
    for (General::Base::BaseAnimatableGun* gun : _guns) {
        // Guns turn on or off when their animation ends, so one left running could still change a
        // gun's state after this call.
        gun->StopOngoingAnimation();
        gun->SetIsActive(value);
    }
}

void CharacterShooter::SetGunsEnabled(bool value) {
    if (value) {
        // Replays the layout of the level kept while the guns were folded away. It takes the usual
        // path: the manager is told of the level again, a dead craft is refused, and the layout
        // waits if the guns are still folding.
        SetGunUnlockLevel(_currentlyUnlockedLevel);
        return;
    }
    for (General::Base::BaseAnimatableGun* gun : _guns) {
        // Shrinks and straightens the guns without touching _currentlyUnlockedLevel, which is what
        // allows them to be brought back.
        gun->ScaleTo({0.0f, 0.0f}, 0.5f);
        gun->RotateTo(0.0f, 0.5f);
        gun->SetIsActivating(false);
    }
}

void CharacterShooter::SetSpritesEnabled(bool value) {
    if (_spriteFade) _spriteFade->ShowAnimated(value);
    for (General::Base::BaseAnimatableGun* gun : _guns)
        if (General::Animation::SpriteFade* fade = gun->SpriteFade()) fade->ShowAnimated(value);
}

void CharacterShooter::SetColliderEnabled(bool value) {
    if (_collider) _collider->SetEnabled(value);
}

void CharacterShooter::SetUsingUnscaledTime(bool value) {
    if (_topDownMovement) _topDownMovement->SetUsingUnscaledTime(value);
    if (_topDownRotation) _topDownRotation->SetUsingUnscaledTime(value);
    for (General::Base::BaseAnimatableGun* gun : _guns) gun->SetUsingUnscaledTime(value);
}

// A missing shield counts as lowered, so hits then go straight to the levels.
bool CharacterShooter::SpikesEnabled() const { return _spikes && _spikes->IsActive(); }

// A craft without a shield does not speed up for one it cannot show.
void CharacterShooter::SetSpikesEnabled(bool value) {
    if (!_spikes) return;
    _spikes->SetIsActive(value);
    // Lowering the shield returns to the movement's initial speed, not to whatever speed was set
    // just before it was raised. With the default tuning the raised speed is 20.
    if (_topDownMovement)
        _topDownMovement->SetMovementSpeed(value ? _characterInfo->OnSpikedMovementSpeed
                                                 : _topDownMovement->InitialMovementSpeed());
}

} // namespace Quillfen
