/*
 * Runs the craft's spike shield, from raising and timing it to breaking its spikes and lowering
 * it. SetIsActive is the switch: it shows or hides the spikes, refills them or takes down the
 * whole ones, and raises the blast, effects and sound. While the shield is up, Update runs the
 * ticker, and when time is out AskToLower sends the request through the game, which may lead back
 * into SetIsActive. DamageASpike passes a hit to one spike and reports whether any is left, but
 * does not lower the shield itself. Tuning can arrive before or after Start, so `_started` decides
 * when it is applied.
 */
#include "player/CharacterSpikeManager.h"

#include "audio/AudioManager.h"
#include "effects/SpriteFade.h"
#include "effects/WoodSawAnimation.h"
#include "enemies/BaseSawGruntRenderer.h"
#include "enemies/CharacterSpike.h"
#include "game/GameManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterInfo.h"
#include "player/CharacterShooter.h"

namespace Quillfen {

namespace {

using EventClipType = General::Audio::Enums::EventClipType;

// Null for a spike without a renderer, so callers test the result before fading or colouring.
General::Animation::SpriteFade* FadeOf(const BaseSawGruntSpike& spike) {
    return spike.Renderer() ? spike.Renderer()->SpriteFade() : nullptr;
}

void Play(Engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void PlayShieldSound(EventClipType type) {
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance()) audio->Play(type);
}

void DressTrail(Engine::TrailRenderer* trail, const Engine::Gradient& gradient, float duration) {
    if (!trail) return;
    trail->SetColorGradient(gradient);
    trail->SetTime(duration);
}

} // namespace

CharacterSpikeManager::CharacterSpikeManager(const CharacterSpikeManagerSettings& settings)
    : _shieldActiveFX(settings.shieldActiveFX), _shieldHitFX(settings.shieldHitFX),
      _shieldDestroyedFX(settings.shieldDestroyedFX) {}

void CharacterSpikeManager::Awake() {
    _woodSawAnimation = GetComponent<General::Animation::WoodSawAnimation>();
    Object().GetComponentsInChildren(_spikes, true);
}

// The craft's shooter may hand over its tuning before or after this; either
// way the tuning is applied last.
void CharacterSpikeManager::Start() {
    ConfigureSpin();
    for (CharacterSpike* spike : _spikes) {
        spike->OnKilled.Subscribe([this](BaseSawGruntSpike* killed) { OnSpikeKilled(killed); }, this);
        spike->OnInitialized();
    }
    DisplaySpikes(false);
    // From here on SetCharacterInfo applies tuning at once. Tuning handed over earlier was just
    // stored, and the next line applies it now that the spikes are set up and hidden.
    _started = true;
    if (_characterInfo) ApplyCharacterInfo();
}

void CharacterSpikeManager::ConfigureSpin() {
    if (!_woodSawAnimation) return;
    _woodSawAnimation->SetMaxRotationSpeed(SPIN_MAX_ROTATION_SPEED);
    _woodSawAnimation->SetTimeToReachMaxSpeed(SPIN_TIME_TO_MAX_SPEED);
    _woodSawAnimation->SetTimeToReachMinSpeed(SPIN_TIME_TO_MIN_SPEED);
}

// Keeps the pointer, not a copy: the blasts are read from it each time the shield comes up, loses
// a spike or goes down, so the tuning must outlive its use here. With null the spikes keep their
// earlier tuning and no blast is raised.
void CharacterSpikeManager::SetCharacterInfo(const CharacterInfo* characterInfo) {
    _characterInfo = characterInfo;
    if (_started) ApplyCharacterInfo();
}

void CharacterSpikeManager::ApplyCharacterInfo() {
    if (!_characterInfo) return;
    const CharacterInfo& info = *_characterInfo;
    // The reset makes the new duration count from now, even if the shield is already up. The loop
    // below likewise refills every spike to its new maximum health.
    _ticker.SetDuration(info.SpikesDuration);
    _ticker.Reset();
    for (CharacterSpike* spike : _spikes) {
        spike->SetMaxHealth(info.MaxHPPerSpike);
        spike->SetHealth(info.MaxHPPerSpike);
        spike->SetPushBackForceMultiplier(info.SpikePushbackMultiplier);
        if (General::Animation::SpriteFade* fade = FadeOf(*spike)) {
            // The colour under the alpha shown: a hidden shield stays hidden.
            Engine::Color color = info.SpikeColor;
            color.a = fade->GetColor().a;
            fade->SetColor(color);
            fade->SetAnimationDuration(info.SpikeFadeDuration);
        }
        if (Engine::TrailRenderer* trail = spike->MainTrail())
            trail->GetTransform().SetLocalPosition(info.SpikeTrailLocationOffset);
        DressTrail(spike->MainTrail(), info.SpikeTrailColor, info.SpikeTrailDuration);
        DressTrail(spike->HighlightTrail(), info.SpikeTrailHighlightColor, info.SpikeTrailHighlightDuration);
        spike->OnInitialized();
    }
}

// Nothing here compares `value` with the present state, so a repeated call does everything again:
// raising a shield that is already up refills its spikes, restarts its time and raises the blast
// once more. The flag is changed first because AskToLower reads it after its request to see
// whether the shield has gone down.
void CharacterSpikeManager::SetIsActive(bool value) {
    _isAlive = value;
    if (_woodSawAnimation) _woodSawAnimation->SetSpinning(value);
    DisplaySpikes(value);
    if (value)
        Reset();
    else
        TakeDownWholeSpikes();
    PlayShieldEffects(value);
    if (GameManager* manager = GameManager::Instance()) manager->ScreenFlash();
}

void CharacterSpikeManager::DisplaySpikes(bool value) {
    for (CharacterSpike* spike : _spikes) {
        spike->SetTrailsEnabled(value);
        if (General::Animation::SpriteFade* fade = FadeOf(*spike)) fade->ShowAnimated(value);
    }
}

// Whole spikes stay where they sit, but with their colliders off, as before
// the first shield: hidden spikes must not stop bullets.
void CharacterSpikeManager::TakeDownWholeSpikes() {
    for (CharacterSpike* spike : _spikes)
        if (spike->IsUnbroken()) spike->OnInitialized();
}

// The blast needs both a listener and tuning, since its numbers come from the tuning. The
// particles and the sound do without either.
void CharacterSpikeManager::PlayShieldEffects(bool raised) {
    if (OnExplosion.HasListeners() && _characterInfo)
        OnExplosion.Raise(raised ? _characterInfo->SpikesActiveEffects
                                 : _characterInfo->SpikesDestroyedEffects);
    Play(raised ? _shieldActiveFX : _shieldDestroyedFX);
    PlayShieldSound(raised ? EventClipType::ShieldActive : EventClipType::ShieldDestroyed);
}

void CharacterSpikeManager::Reset() {
    _ticker.Reset();
    for (CharacterSpike* spike : _spikes) {
        spike->SetHealth(spike->MaxHealth());
        spike->Reset();
    }
}

void CharacterSpikeManager::Update() {
    // The flag is tested first, so the ticker does not run while the shield is down.
    if (_isAlive && _ticker.Tick()) AskToLower();
}

// Through the game manager, which also ends the shield's bonus and difficulty,
// or else the craft's shooter, which also restores its speed. A shield that
// neither of them lowers (a craft put together without them) lowers itself
// rather than stay up for good.
void CharacterSpikeManager::AskToLower() {
    if (GameManager* manager = GameManager::Instance())
        manager->ActivateCharacterShield(false);
    else if (CharacterShooter* shooter = GetComponent<CharacterShooter>())
        shooter->SetSpikesEnabled(false);
    // If the request above has already come back through SetIsActive(false), the flag is false and
    // this is skipped. Without the test the destroyed blast, sound and flash would come twice.
    if (_isAlive) SetIsActive(false);
}

// The hit goes to the first unbroken spike in list order. With the first of three already broken,
// the second takes it, and the third still being whole makes the result true. With no unbroken
// spike nothing is hit and the result is false.
bool CharacterSpikeManager::DamageASpike() {
    for (CharacterSpike* spike : _spikes) {
        if (!spike->IsUnbroken()) continue;
        spike->OnHit();
        break;
    }
    return IsAnySpikeAlive();
}

bool CharacterSpikeManager::IsAnySpikeAlive() const {
    for (const CharacterSpike* spike : _spikes)
        if (spike->IsUnbroken()) return true;
    return false;
}

// Subscribed to every spike in Start. The blast and effects are the same whichever spike died, so
// the argument is ignored.
void CharacterSpikeManager::OnSpikeKilled(BaseSawGruntSpike*) {
    if (OnExplosion.HasListeners() && _characterInfo) OnExplosion.Raise(_characterInfo->SpikeDeathEffects);
    Play(_shieldHitFX);
    PlayShieldSound(EventClipType::ShieldHit);
}

} // namespace Quillfen
