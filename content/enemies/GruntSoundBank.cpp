/*
 * Shares one pool of audio outputs between the grunts' hit and blast sounds. Awake makes the
 * component the current bank, gathers the outputs and fetches the clips; each play call then gets
 * an output from NextVoice and hands it to Play. With no outputs the calls do nothing.
 */
#include "content/enemies/GruntSoundBank.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "procedural/sound/GruntSounds.h"

#include <array>

namespace Quillfen::Content {

namespace {
// Hits walk through a few nearby pitches, so a stream of them does not drone.
constexpr std::array<float, 5> HIT_PITCHES{1.0f, 0.93f, 1.06f, 0.97f, 1.03f};
} // namespace

Engine::Ref<GruntSoundBank> GruntSoundBank::_instance;

void GruntSoundBank::Awake() {
    _instance = this;
    // Only outputs already on the object by now join the pool.
    for (const auto& component : Object().Components())
        if (auto* voice = dynamic_cast<Engine::AudioOutput*>(component.get())) _voices.push_back(voice);
    _hit = GruntSounds::Clip(GruntSounds::HIT);
    _blast = GruntSounds::Clip(GruntSounds::RED_BLAST);
}

void GruntSoundBank::OnDestroy() {
    // Another bank may have taken over since, and its entry must stand.
    if (_instance.Get() == this) _instance = nullptr;
}

void GruntSoundBank::PlayHit() {
    const double now = Engine::Time::UnscaledTimePrecise();
    // A hit that comes too soon is dropped, not queued: of hits at 1.00, 1.03 and 1.06 seconds,
    // the first and last sound. The negative start value lets the very first through.
    if (_lastHitTime >= 0.0 && now - _lastHitTime < HIT_INTERVAL) return;
    Engine::AudioOutput* voice = NextVoice();
    if (!voice) return;
    _lastHitTime = now;
    Play(*voice, _hit, HIT_VOLUME, HIT_PITCHES[static_cast<size_t>(_hitsPlayed) % HIT_PITCHES.size()]);
    ++_hitsPlayed;
}

void GruntSoundBank::PlayBlast() {
    Engine::AudioOutput* voice = NextVoice();
    if (!voice) return;
    Play(*voice, _blast, BLAST_VOLUME, 1.0f);
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance()) audio->OnBlastPlayed();
    ++_blastsPlayed;
}

// The search starts at the cursor: with four outputs, the cursor at 2 and output 2 busy, a free
// output 3 is returned and the cursor wraps to 0. If all are busy, the one at the cursor is taken
// over.
Engine::AudioOutput* GruntSoundBank::NextVoice() {
    if (_voices.empty()) return nullptr;
    for (size_t i = 0; i < _voices.size(); ++i) {
        Engine::AudioOutput* voice = _voices[(_nextVoice + i) % _voices.size()];
        if (!voice->IsPlaying()) {
            _nextVoice = (_nextVoice + i + 1) % _voices.size();
            return voice;
        }
    }
    Engine::AudioOutput* oldest = _voices[_nextVoice];
    _nextVoice = (_nextVoice + 1) % _voices.size();
    return oldest;
}

void GruntSoundBank::Play(Engine::AudioOutput& voice, const std::shared_ptr<const Engine::AudioClip>& clip,
                          float volume, float pitch) {
    if (!clip) return;
    voice.SetClip(clip);
    voice.SetVolume(volume);
    voice.SetPitch(pitch);
    voice.Play();
}

} // namespace Quillfen::Content
