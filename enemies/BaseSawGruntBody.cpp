/*
 * Runs a grunt's body from spawn through death and back to dormant, so the same object can be
 * reused. ApplyInfoParameters loads a record's health, look and timings, and Reset then brings the
 * grunt to life; Reset leaves the body's health alone, so the record has to come first. Damage
 * goes to the spikes or into the body's own health, and health at or below zero leads to OnKilled.
 * From then on Update ticks the death queue, whose two tasks halt the grunt and later clear the
 * alive and dying flags that mark it as in use.
 */
#include "enemies/BaseSawGruntBody.h"

#include "audio/AudioManager.h"
#include "effects/SpriteFade.h"
#include "enemies/BaseSawGruntInfo.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/BaseSawGruntSpike.h"
#include "enemies/BaseTargetedPursuer.h"
#include "enemies/IGruntGameManager.h"
#include "movement/TopDownMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseBullet.h"

#include <algorithm>

namespace Quillfen {

namespace {

constexpr const char* PLAYER_LAYER_NAME = "Player";

General::Animation::SpriteFade* FadeOf(const BaseSawGruntRenderer* renderer) {
    return renderer ? renderer->SpriteFade() : nullptr;
}

// A record's colour, under the alpha the sprite's fade is showing, so a hidden
// sprite is not lit for a frame before its fade-in starts.
void Dress(General::Animation::SpriteFade* fade, Engine::Color color, float fadeDuration) {
    if (!fade) return;
    color.a = fade->GetColor().a;
    fade->SetColor(color);
    fade->SetAnimationDuration(fadeDuration);
}

// Without a gradient the trail keeps the colours it already has, which on a reused grunt may be an
// earlier record's; the duration is set either way.
void DressTrail(Engine::TrailRenderer* trail, const Engine::Gradient* gradient, float duration) {
    if (!trail) return;
    if (gradient) trail->SetColorGradient(*gradient);
    trail->SetTime(duration);
}

} // namespace

BaseSawGruntBody::BaseSawGruntBody(const BaseSawGruntBodySettings& settings)
    : _movement(settings.movement), _pursuer(settings.pursuer), _mainTrail(settings.mainTrail),
      _mainRenderer(settings.mainRenderer), _highlightRenderer(settings.highlightRenderer) {}

// ---- set-up ------------------------------------------------------------------------

void BaseSawGruntBody::Awake() {
    CacheReferences();
    Initialize();
}

void BaseSawGruntBody::Start() {
    InitializeSpikes();
    SetupDeathFX();
}

// Movement and pursuer given in the settings win over the search, which runs only for those left
// null. Either may still be null afterwards, so their uses in this class check first.
void BaseSawGruntBody::CacheReferences() {
    _transform = &GetTransform();
    Object().GetComponentsInChildren(_spikes, true);
    _collider = GetComponent<Engine::Collider>();
    Object().GetComponentsInChildren(_allTrails, true);
    if (!_movement) _movement = Object().GetComponentInParent<General::Movement::TopDownMovement>();
    if (!_pursuer) _pursuer = Object().GetComponentInParent<General::Base::BaseTargetedPursuer>();
}

// The order of the two calls fixes the indices that DEATH_QUEUE_AFTER_FADING_TASK_INDEX (0) and
// DEATH_QUEUE_AFTER_DEATH_TASK_INDEX (1) refer to. The zero durations are placeholders that
// ApplyInfoParameters and SetupDeathFX fill in. Running this twice would queue each step twice.
void BaseSawGruntBody::Initialize() {
    _deathQueue.AddTask(0.0f, [this] { RightAfterFading(); });
    _deathQueue.AddTask(0.0f, [this] { RightAfterDeath(); });
}

// Runs from Start and not per spawn, so a revived grunt does not gather a second subscription on
// each spike.
void BaseSawGruntBody::InitializeSpikes() {
    for (BaseSawGruntSpike* spike : _spikes) {
        spike->OnKilled.Subscribe([this](BaseSawGruntSpike* killed) { OnSpikeKilled(killed); }, this);
        spike->OnInitialized();
    }
}

// ---- records -----------------------------------------------------------------------

void BaseSawGruntBody::ApplyInfoParameters(const BaseSawGruntInfo& info) {
    // Only the address is kept, and later hits, kills and BodyColor read through it, so the
    // caller's record must stay alive and in place until another is applied.
    _info = &info;
    _health = info.MaxHP;
    _pushBackMultiplier = info.PushBackMultiplier;
    if (_movement) {
        _movement->SetMovementSpeed(info.MovementSpeed);
        _movement->SetMovementSmoothing(info.MovementSmoothing);
    }
    DressTrail(_mainTrail, info.BodyTrailColor, info.BodyTrailDuration);
    Dress(FadeOf(_mainRenderer), info.BodyColor, info.BodyFadeDuration);
    Dress(FadeOf(_highlightRenderer), info.BodyHighlightColor, info.BodyFadeDuration);
    // The first death task waits exactly as long as the sprites take to fade, so the two must come
    // from the same value.
    _deathQueue.SetDurationAtIndex(DEATH_QUEUE_AFTER_FADING_TASK_INDEX, info.BodyFadeDuration);
    // Start also calls this, but there it does nothing unless a record has already arrived;
    // calling it here gives each spawn its own effect colour, size and timing.
    SetupDeathFX();
    for (BaseSawGruntSpike* spike : _spikes) ApplySpikeParameters(*spike, info);
}

void BaseSawGruntBody::ApplySpikeParameters(BaseSawGruntSpike& spike, const BaseSawGruntInfo& info) {
    // Maximum and current health get the same value, so a spike broken or worn down in an earlier
    // life starts the new one full.
    spike.SetMaxHealth(info.MaxHPPerSpike);
    spike.SetHealth(info.MaxHPPerSpike);
    spike.SetPushBackForceMultiplier(info.PushBackMultiplierPerSpike);
    Dress(FadeOf(spike.Renderer()), info.SpikeColor, info.SpikeFadeDuration);
    if (Engine::TrailRenderer* trail = spike.MainTrail())
        trail->GetTransform().SetLocalPosition(info.SpikeTrailLocalPositionOffset);
    DressTrail(spike.MainTrail(), info.SpikeTrailColor, info.SpikeTrailDuration);
    DressTrail(spike.HighlightTrail(), info.SpikeTrailHighlightColor, info.SpikeTrailHighlightDuration);
}

// The instances are made once, under the body, and every later spawn only
// recolours and resizes them.
void BaseSawGruntBody::SetupDeathFX() {
    if (!_info || !_info->DeathFXTemplates) return;
    const BaseSawGruntInfo& info = *_info;
    const BaseSawGruntInfo::TemplateList& templates = *info.DeathFXTemplates;
    // The first record that has a template list fixes the number of slots. Later lists of another
    // length do not resize them, which is why the loop below stops at the shorter of the two.
    if (!_hasDeathFXSlots) {
        _deathFX.assign(templates.size(), nullptr);
        _deathFXBaseSizes.assign(templates.size(), Engine::ParticleRange{});
        _hasDeathFXSlots = true;
    }
    float longest = 0.0f;
    const size_t slots = std::min(_deathFX.size(), templates.size());
    for (size_t i = 0; i < slots; ++i) {
        if (!_deathFX[i]) MakeDeathFX(i, info);
        // A slot stays null when its template is null or holds no particle effect; it then adds
        // nothing to the wait.
        if (!_deathFX[i]) continue;
        ApplyDeathFXLook(i, info);
        longest = std::max(longest, _deathFX[i]->Settings().duration);
    }
    // The second death task is timed by the longest effect, so with durations of 0.5, 2 and 1 it
    // gets 2. With no usable effect it gets 0.
    _deathQueue.SetDurationAtIndex(DEATH_QUEUE_AFTER_DEATH_TASK_INDEX, longest);
}

void BaseSawGruntBody::MakeDeathFX(size_t slot, const BaseSawGruntInfo& info) {
    const Engine::ObjectTemplate* effectTemplate = (*info.DeathFXTemplates)[slot];
    if (!effectTemplate) return;
    Engine::SceneObject* instance = World().Instantiate(*effectTemplate, _transform);
    Engine::ParticleEffect* effect = instance->GetComponentInChildren<Engine::ParticleEffect>(true);
    if (!effect) return;
    // A death burst belongs to a death, not to the grunt's first revival.
    effect->StopAndClear();
    _deathFX[slot] = effect;
    // The untouched size is saved before ApplyDeathFXLook first scales it, because that method
    // overwrites the effect's own start size.
    _deathFXBaseSizes[slot] = effect->Settings().startSize;
}

// Scales from the saved base size and not from the current one, so repeated spawns do not
// compound. With a record Scale of 0.8 the multiplier is 0.8 * 1.5 = 1.2, and a base range of 1 to
// 2 becomes 1.2 to 2.4 on every spawn with that scale.
void BaseSawGruntBody::ApplyDeathFXLook(size_t slot, const BaseSawGruntInfo& info) {
    Engine::ParticleSettings settings = _deathFX[slot]->Settings();
    const float sizeMultiplier = info.Scale * DEATH_FX_SIZE_FACTOR;
    settings.startColor = info.DeathFXColor;
    settings.startSize = {_deathFXBaseSizes[slot].min * sizeMultiplier,
                          _deathFXBaseSizes[slot].max * sizeMultiplier};
    _deathFX[slot]->SetSettings(settings);
}

// ---- life cycle --------------------------------------------------------------------

void BaseSawGruntBody::OnInstantiated() {
    SetIsVisible(false);
    SetIsColliderActive(false);
    SetAreTrailsEmitting(false);
    _isDying = false;
    _isAlive = false;
    SetInPursuit(false);
}

// Undoes what death and OnInstantiated switched off. The main trail needs both switches, since
// RightAfterDeath disables it while OnInstantiated only stops it emitting.
void BaseSawGruntBody::Reset() {
    _isDying = false;
    _isAlive = true;
    SetIsColliderActive(true);
    SetIsTrailEnabled(true);
    SetAreTrailsEmitting(true);
    SetInPursuit(true);
    Fade(true);
    // Rewinds the death sequence so that the next death starts at its first task, even if the
    // previous one did not run to its end.
    _deathQueue.Reset();
    for (BaseSawGruntSpike* spike : _spikes) spike->Reset();
}

void BaseSawGruntBody::Update() {
    if (_isDying) _deathQueue.Tick();
}

Engine::Color BaseSawGruntBody::BodyColor() const {
    return _info ? _info->BodyColor : Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

// ---- hits --------------------------------------------------------------------------

void BaseSawGruntBody::OnGotHit(Engine::Collider* hitter) {
    if (!hitter) return;
    const auto* bullet = hitter->Object().GetComponent<General::Base::BaseBullet>();
    if (!bullet) return;
    const Engine::Vector2 direction = bullet->MoveDirection();
    // The push is applied before the damage is dealt, so the grunt is knocked back even when a
    // spike takes the whole hit.
    if (_movement) _movement->AddImpulse(direction * (_pushBackMultiplier * bullet->StoppingPower()));
    OnDamaged(bullet->Damage(), bullet->StoppingPower(), direction);
}

void BaseSawGruntBody::OnDamaged(float damage, float stoppingPower, Engine::Vector2 direction) {
    if (IsAnySpikeAlive()) {
        DamageASpike(damage, stoppingPower, false);
        return;
    }
    TakeBodyDamage(damage, stoppingPower, direction);
}

// The damage is not shared out: a blast of 5 takes 5 from each unbroken spike and another 5 from
// the body, whether or not spikes still stand.
void BaseSawGruntBody::OnExplosionDamage(float damage, float stoppingPower, Engine::Vector2 direction) {
    DamageASpike(damage, stoppingPower, true);
    // The flag is up only for the body's damage, because OnKilled runs inside that call and copies
    // it into _diedInExplosion.
    _takingExplosionDamage = true;
    TakeBodyDamage(damage, stoppingPower, direction);
    _takingExplosionDamage = false;
}

// Health may go below zero and further hits keep lowering it; the check at the top of OnKilled
// stops those from starting a second death.
void BaseSawGruntBody::TakeBodyDamage(float damage, float stoppingPower, Engine::Vector2 direction) {
    _health -= damage;
    if (_health <= 0.0f) OnKilled(stoppingPower, direction);
}

// False for a grunt without spikes, so its body takes bullet damage from the first hit.
bool BaseSawGruntBody::IsAnySpikeAlive() const {
    for (const BaseSawGruntSpike* spike : _spikes)
        if (spike->IsUnbroken()) return true;
    return false;
}

// A bullet's damage goes to the first unbroken spike only, and what the spike
// cannot absorb is lost; a blast hurts every unbroken spike. A breaking spike
// flies off along its own point, so the blow's direction plays no part.
void BaseSawGruntBody::DamageASpike(float damage, float stoppingPower, bool isExplosionDamage) {
    for (BaseSawGruntSpike* spike : _spikes) {
        if (!spike->IsUnbroken()) continue;
        spike->SetHealth(spike->Health() - damage);
        if (spike->Health() <= 0.0f) spike->OnKilledRoutine(stoppingPower, isExplosionDamage);
        if (!isExplosionDamage) return;
    }
}

void BaseSawGruntBody::OnSpikeKilled(BaseSawGruntSpike*) {
    if (!_info) return;
    if (IGruntGameManager* manager = IGruntGameManager::Instance()) manager->OnGruntSpikeKilled(*_info);
}

void BaseSawGruntBody::OnCollisionEnter(const Engine::Contact& contact) {
    if (contact.otherLayer == Engine::PhysicsLayers::LayerFromName(PLAYER_LAYER_NAME))
        OnCollisionWithPlayer();
}

void BaseSawGruntBody::OnCollisionWithPlayer() {
    if (IGruntGameManager* manager = IGruntGameManager::Instance()) manager->OnCharacterHit(&Object());
}

// ---- death -------------------------------------------------------------------------

void BaseSawGruntBody::OnKilled(float stoppingPower, Engine::Vector2 direction) {
    // _isAlive stays true while the grunt is dying, so both flags are needed to allow just one
    // kill per life and to ignore damage to a dormant body.
    if (!_isAlive || _isDying) return;
    _diedInExplosion = _takingExplosionDamage;
    // With a multiplier of 1 and a stopping power of 2 this push is 1 * 5 * 2 = 10. For a bullet
    // it comes on top of the ordinary push of 2 already given in OnGotHit.
    if (_movement)
        _movement->AddImpulse(direction * (_pushBackMultiplier * DEATH_PUSHBACK_FACTOR * stoppingPower));
    RightBeforeDeath();
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::GruntKill);
    // Raised after RightBeforeDeath, so listeners find the collider off and IsDying true.
    if (OnDied.HasListeners()) OnDied.Raise(*this);
}

// The collider goes off first so the fading body is no longer hit or touched. _isDying is set
// last, and from then on Update advances the death queue.
void BaseSawGruntBody::RightBeforeDeath() {
    SetIsColliderActive(false);
    OnSelfKilled();
    _isDying = true;
}

// The effects and the fade run even without a record; only the report to the game manager needs
// one.
void BaseSawGruntBody::OnSelfKilled() {
    PlayDeathFX();
    Fade(false);
    if (!_info) return;
    if (IGruntGameManager* manager = IGruntGameManager::Instance()) manager->OnGruntKilled(*_info);
}

void BaseSawGruntBody::PlayDeathFX() {
    for (Engine::ParticleEffect* effect : _deathFX)
        if (effect) effect->Play();
}

// Target and motion are kept until the fade time has passed, so the push from the killing blow can
// still carry the body while it fades.
void BaseSawGruntBody::RightAfterFading() {
    if (_pursuer) _pursuer->SetTarget(nullptr);
    if (_movement) _movement->Stop();
}

// Clearing both flags makes the grunt available to its spawner again, so this must not run before
// the death effects are over. The queue is rewound here as well, ready for the next life.
void BaseSawGruntBody::RightAfterDeath() {
    _isDying = false;
    _isAlive = false;
    SetIsTrailEnabled(false);
    SetInPursuit(false);
    _deathQueue.Reset();
}

// Covers only the body and its highlight, unlike SetIsVisible, which also switches the spikes'
// sprites.
void BaseSawGruntBody::Fade(bool show) {
    if (General::Animation::SpriteFade* fade = FadeOf(_mainRenderer)) fade->ShowAnimated(show);
    if (General::Animation::SpriteFade* fade = FadeOf(_highlightRenderer)) fade->ShowAnimated(show);
}

// ---- switches ----------------------------------------------------------------------

void BaseSawGruntBody::SetIsColliderActive(bool value) {
    if (_collider) _collider->SetEnabled(value);
}

void BaseSawGruntBody::SetIsVisible(bool value) {
    if (General::Animation::SpriteFade* fade = FadeOf(_mainRenderer)) fade->Show(value);
    if (General::Animation::SpriteFade* fade = FadeOf(_highlightRenderer)) fade->Show(value);
    for (BaseSawGruntSpike* spike : _spikes)
        if (General::Animation::SpriteFade* fade = FadeOf(spike->Renderer())) fade->Show(value);
}

// Touches the main trail alone, whereas the emitting, clearing and sorting switches below act on
// every trail found under the body.
void BaseSawGruntBody::SetIsTrailEnabled(bool value) {
    if (_mainTrail) _mainTrail->SetEnabled(value);
}

void BaseSawGruntBody::SetTrailLayerOrder(int order) {
    for (Engine::TrailRenderer* trail : _allTrails) trail->SetSortOrder(order);
}

void BaseSawGruntBody::SetAreTrailsEmitting(bool value) {
    for (Engine::TrailRenderer* trail : _allTrails) trail->SetEmitting(value);
}

void BaseSawGruntBody::ClearTrails() {
    for (Engine::TrailRenderer* trail : _allTrails) trail->Clear();
}

void BaseSawGruntBody::SetInPursuit(bool value) {
    if (_pursuer) _pursuer->SetEnabled(value);
}

} // namespace Quillfen
