/*
 * Turns changes in a grunt's body and spikes into sounds and sparks. Start finds the body,
 * subscribes to its spikes and takes a first health reading; Update then compares readings from
 * frame to frame, while spike kills arrive through the event in between and leave a flag for the
 * next Update. Without a body the component does nothing.
 */
#include "content/enemies/GruntFeedback.h"

#include "audio/AudioManager.h"
#include "content/enemies/GruntSoundBank.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/BaseSawGruntSpike.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

void GruntFeedback::Start() {
    _body = _settings.body ? _settings.body : GetComponent<Quillfen::BaseSawGruntBody>();
    if (!_body) return;
    for (Quillfen::BaseSawGruntSpike* spike : _body->Spikes()) {
        // One entry is pushed per spike, null included, so that an index here matches the same
        // index in Spikes().
        _spikeSparks.push_back(spike->Object().GetComponentInChildren<Engine::ParticleEffect>(true));
        spike->OnKilled.Subscribe([this](Quillfen::BaseSawGruntSpike* killed) { OnSpikeKilled(killed); },
                                  this);
    }
    _lastHealth = TotalHealth();
}

void GruntFeedback::OnDestroy() {
    if (!_body) return;
    // The handlers capture this, so they must not outlive the component; it is also the key they
    // were subscribed under.
    for (Quillfen::BaseSawGruntSpike* spike : _body->Spikes()) spike->OnKilled.UnsubscribeAll(this);
}

void GruntFeedback::Update() {
    if (!_body) return;
    const float health = TotalHealth();
    const bool hurtWhileAlive = _body->IsAlive() && !_body->IsDying() && health < _lastHealth;
    // A broken spike also lowers the total, but it already has its own sound.
    if (hurtWhileAlive && !_spikeKilledThisFrame)
        if (GruntSoundBank* bank = GruntSoundBank::Instance()) bank->PlayHit();
    const bool dying = _body->IsDying();
    // Only the step from not dying to dying counts, so a death lasting many frames sounds one
    // blast.
    if (_settings.blastsOnDeath && dying && !_wasDying)
        if (GruntSoundBank* bank = GruntSoundBank::Instance()) bank->PlayBlast();
    _lastHealth = health;
    _wasDying = dying;
    _spikeKilledThisFrame = false;
}

float GruntFeedback::TotalHealth() const {
    float health = _body->Health();
    // With a body at 10 and two spikes at 5 the total is 20; a hit that takes 2 from a spike gives
    // 18, which Update hears as a hurt.
    for (const Quillfen::BaseSawGruntSpike* spike : _body->Spikes())
        if (spike->IsUnbroken()) health += spike->Health();
    return health;
}

void GruntFeedback::OnSpikeKilled(Quillfen::BaseSawGruntSpike* spike) {
    _spikeKilledThisFrame = true;
    const std::vector<Quillfen::BaseSawGruntSpike*>& spikes = _body->Spikes();
    for (size_t i = 0; i < spikes.size(); ++i)
        if (spikes[i] == spike && _spikeSparks[i]) _spikeSparks[i]->Play();
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(General::Audio::Enums::EventClipType::SpikeKill);
}

} // namespace Quillfen::Content
