/*
 * Plays event sounds through a fixed set of pooled sources and keeps the volumes they depend on.
 * Awake makes one instance current, builds one observer per event type and takes the sources; Play
 * then pairs an observer with a source, and later lookups find playing sounds by comparing
 * observer addresses. Volume settings are static, so they can be set with no instance alive. The
 * music duck belongs to the instance: played events trigger it, Update advances it, and its gain
 * is multiplied into the music volume.
 */
#include "audio/AudioManager.h"

#include "audio/EventAudioSource.h"
#include "core/ObjectPool.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

namespace General::Audio {

Engine::Ref<AudioManager> AudioManager::_instance;
float AudioManager::_masterVolume = 1.0f;
float AudioManager::_musicVolume = 1.0f;
float AudioManager::_effectsVolume = 1.0f;
bool AudioManager::_ducked = false;

namespace {
float Clamped(float volume) { return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f; }
} // namespace

void AudioManager::SetMasterVolume(float volume) {
    _masterVolume = Clamped(volume);
    ApplyMasterVolume();
}

// Ducking is a separate factor and leaves _masterVolume untouched, so lifting it restores the
// exact volume set before.
void AudioManager::SetDucked(bool ducked) {
    _ducked = ducked;
    ApplyMasterVolume();
}

void AudioManager::SetMusicVolume(float volume) {
    _musicVolume = Clamped(volume);
    ApplyGroupVolumes();
}

void AudioManager::SetEffectsVolume(float volume) {
    _effectsVolume = Clamped(volume);
    ApplyGroupVolumes();
}

// Ambient sounds count as music too: they follow the music volume and the duck, not the effects
// volume.
bool AudioManager::IsMusic(Enums::EventClipType eventType) {
    switch (eventType) {
    case Enums::EventClipType::AmbientMusic:
    case Enums::EventClipType::GameSoundtrack:
    case Enums::EventClipType::FirstRunSoundtrack:
    case Enums::EventClipType::AmbientSounds: return true;
    default: return false;
    }
}

bool AudioManager::IsBlast(Enums::EventClipType eventType) {
    switch (eventType) {
    case Enums::EventClipType::GunUnlock:
    case Enums::EventClipType::PlayerHit:
    case Enums::EventClipType::PlayerDeath:
    case Enums::EventClipType::ShieldDestroyed: return true;
    default: return false;
    }
}

// Effects ignore the duck. With music at 0.5 and a duck gain of 0.4, music gets 0.2; without an
// instance the gain counts as 1.
float AudioManager::GroupVolume(Enums::EventClipType eventType) {
    if (!IsMusic(eventType)) return _effectsVolume;
    const AudioManager* manager = Instance();
    return _musicVolume * (manager ? manager->_musicDuck.Gain() : 1.0f);
}

// Without an audio system the values just stay stored; Awake calls this again to apply them.
void AudioManager::ApplyMasterVolume() {
    if (Engine::AudioSystem* system = Engine::AudioSystem::Instance())
        system->GetMixer().SetMasterVolume(_masterVolume * (_ducked ? DUCKED_VOLUME : 1.0f));
}

void AudioManager::ApplyGroupVolumes() {
    AudioManager* manager = Instance();
    if (!manager) return;
    for (const Engine::Ref<EventAudioSource>& source : manager->_sources)
        if (EventAudioSource* live = source.Get()) live->ApplyVolume();
}

AudioManager::AudioManager(std::vector<std::shared_ptr<const EventAudioClip>> clips)
    : _clips(std::move(clips)) {}

void AudioManager::Awake() {
    // A second manager destroys its own object and returns before it takes sources or subscribes,
    // so the first keeps its state.
    if (_instance) {
        World().Destroy(&Object());
        return;
    }
    _instance = this;
    _musicDuck.Reset();
    BuildEventMap();
    TakeSources();
    ApplyMasterVolume();
    World().DontDestroyOnLoad(&Object());
    // A scene that goes in the middle of bullet time never says it ended.
    World().Scenes().SceneLoaded.Subscribe([this](const Engine::Scene&) { _musicDuck.SetBulletTime(false); },
                                           this);
}

void AudioManager::Update() {
    if (!_musicDuck.IsActive()) return;
    // Unscaled time keeps the duck's pace independent of the game's time scale. Volumes are
    // applied after the advance, so the step in which the duck ends still reaches the sources.
    _musicDuck.Advance(Engine::Time::UnscaledDeltaTime());
    ApplyMusicVolumes();
}

void AudioManager::OnBlastPlayed() {
    _musicDuck.OnBlast();
    ApplyMusicVolumes();
}

void AudioManager::ApplyMusicVolumes() {
    for (const Engine::Ref<EventAudioSource>& ref : _sources) {
        EventAudioSource* source = ref.Get();
        const EventClipObserver* observer = source ? source->GetEventClipObserver() : nullptr;
        if (observer && IsMusic(observer->EventClip().ClipType())) source->ApplyVolume();
    }
}

// The first clip for a type wins; later ones are logged and dropped. Null clips and types outside
// the table are skipped silently.
void AudioManager::BuildEventMap() {
    for (auto& observer : _eventSounds) observer.reset();
    for (const std::shared_ptr<const EventAudioClip>& clip : _clips) {
        if (!clip) continue;
        const auto index = static_cast<uint32_t>(clip->ClipType());
        if (index >= _eventSounds.size()) continue;
        if (_eventSounds[index]) {
            Engine::Log::Error("AudioManager: Multiple entries for Event Type: " +
                               std::string(EventClipTypeName(clip->ClipType())));
            continue;
        }
        _eventSounds[index] = std::make_unique<EventClipObserver>(clip);
    }
}

// Takes the pool's whole count at once, so Play never goes back to the pool. Without a pool
// _sources stays empty and Play returns null.
void AudioManager::TakeSources() {
    ObjectPooling::ObjectPool* registry = ObjectPooling::ObjectPool::Instance();
    _sourcePool = registry ? registry->GetPoolEntity(ObjectPooling::PoolType::AudioSource) : nullptr;
    if (!_sourcePool || !_sourcePool->PoolInfo()) {
        Engine::Log::Error("AudioManager: no AudioSource pool; every sound is skipped.");
        return;
    }
    const int count = _sourcePool->PoolInfo()->PoolCount();
    std::vector<ObjectPooling::IPoolable*> taken(static_cast<size_t>(std::max(0, count)), nullptr);
    const int placed = _sourcePool->GetSpawanable(count, taken);
    _sources.reserve(static_cast<size_t>(placed));
    for (int i = 0; i < placed; ++i) {
        Engine::SceneObject* member = taken[static_cast<size_t>(i)]->GetSpawnableObject();
        auto* source = member ? member->GetComponent<EventAudioSource>() : nullptr;
        if (!source) continue;
        _sources.emplace_back(source);
        source->OnDisplayInfo.Subscribe(
            [this](const std::string& text) {
                if (OnDisplayInfo.HasListeners()) OnDisplayInfo.Raise(text);
            },
            this);
    }
}

// The handlers capture this, so they must go before the manager does. A source may already be
// gone, hence the check through its Ref.
void AudioManager::OnDestroy() {
    World().Scenes().SceneLoaded.UnsubscribeAll(this);
    for (const Engine::Ref<EventAudioSource>& source : _sources)
        if (EventAudioSource* live = source.Get()) live->OnDisplayInfo.UnsubscribeAll(this);
    // A duplicate destroyed from Awake also comes through here and must not clear the first
    // manager's instance.
    if (_instance == this) _instance = nullptr;
}

EventClipObserver* AudioManager::Find(Enums::EventClipType eventType) const {
    const auto index = static_cast<uint32_t>(eventType);
    return index < _eventSounds.size() ? _eventSounds[index].get() : nullptr;
}

const EventClipObserver* AudioManager::Observer(Enums::EventClipType eventType) const {
    return Find(eventType);
}

// Returns null when the type has no clip or every source is busy. The cap is checked before
// looking for a free source, so a capped sound restarts its oldest voice even while others are
// idle. The duck changes only once a source has been found.
Engine::AudioOutput* AudioManager::Play(Enums::EventClipType eventType) {
    EventClipObserver* observer = Find(eventType);
    if (!observer) return nullptr;
    EventAudioSource* source = SourceOverCap(*observer);
    if (!source) source = FirstFreeSource();
    if (!source) return nullptr;
    source->SetEventClipObserver(observer);
    source->Play();
    DuckMusicFor(eventType);
    return source->Source();
}

EventAudioSource* AudioManager::FirstFreeSource() const {
    for (const Engine::Ref<EventAudioSource>& ref : _sources) {
        EventAudioSource* source = ref.Get();
        if (source && source->IsAvailableForSpawn()) return source;
    }
    return nullptr;
}

// With a cap of 3 and voices numbered 4, 7 and 9 playing, this returns number 4; with only two
// playing it returns null. A cap of zero or less means no limit.
EventAudioSource* AudioManager::SourceOverCap(const EventClipObserver& observer) const {
    const int32_t cap = observer.EventClip().MaxVoices();
    if (cap <= 0) return nullptr;
    int32_t playing = 0;
    EventAudioSource* oldest = nullptr;
    for (const Engine::Ref<EventAudioSource>& ref : _sources) {
        EventAudioSource* source = ref.Get();
        if (!source || source->GetEventClipObserver() != &observer || source->IsAvailableForSpawn()) continue;
        ++playing;
        if (!oldest || source->StartNumber() < oldest->StartNumber()) oldest = source;
    }
    return playing >= cap ? oldest : nullptr;
}

void AudioManager::DuckMusicFor(Enums::EventClipType eventType) {
    const float before = _musicDuck.Gain();
    if (IsBlast(eventType)) _musicDuck.OnBlast();
    if (eventType == Enums::EventClipType::BulletTimeStart) _musicDuck.SetBulletTime(true);
    if (eventType == Enums::EventClipType::BulletTimeEnd) _musicDuck.SetBulletTime(false);
    // Only an immediate change in gain is applied here; a gradual one reaches the sources through
    // Update.
    if (_musicDuck.Gain() != before) ApplyMusicVolumes();
}

EventAudioSource* AudioManager::GetPlayingSource(Enums::EventClipType eventType) const {
    const EventClipObserver* observer = Find(eventType);
    if (!observer) return nullptr;
    for (const Engine::Ref<EventAudioSource>& ref : _sources) {
        EventAudioSource* source = ref.Get();
        if (source && source->GetEventClipObserver() == observer && !source->IsAvailableForSpawn())
            return source;
    }
    return nullptr;
}

// Stops one voice, the first match in source order; other voices of the same event play on.
void AudioManager::Stop(Enums::EventClipType eventType) {
    if (EventAudioSource* source = GetPlayingSource(eventType)) source->Stop();
}

void AudioManager::ResetPitch(Enums::EventClipType eventType) {
    if (EventClipObserver* observer = Find(eventType)) observer->ResetPitchIncrementSteps();
}

// Resets the pitch steps of every event; sounds already playing are not stopped.
void AudioManager::ResetSources() {
    for (auto& observer : _eventSounds)
        if (observer) observer->ResetPitchIncrementSteps();
}

} // namespace General::Audio
