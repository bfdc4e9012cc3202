#pragma once

#include "audio/EventAudioClip.h"
#include "audio/EventClipObserver.h"
#include "audio/EventClipType.h"
#include "audio/MusicDuck.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioOutput;
}

namespace ObjectPooling {
class PoolEntity;
}

namespace General::Audio {

class EventAudioSource;

// The one place that turns an audio event into sound. When created it builds
// one observer per event from its assets and takes every member of the
// AudioSource pool into its own keeping; it survives scene changes. A request
// that finds every output busy is dropped: no priorities. An event may cap how
// many outputs play it at once (a flood of shots must not stack up); a start
// beyond its cap takes over the output that started it longest ago.
//
// The player's volumes hold for the whole run, whether or not a manager is
// there yet: the master volume (lowered further while the sound is ducked)
// sets the mixer's, and every output plays its event's volume times its
// group's, music or effects. A change reaches what is playing at once. The
// music also sinks under blasts and for as long as bullet time lasts (the
// music duck); only the sound changes, never the game.
class AudioManager : public Engine::Component {
public:
    // The share of the master volume left while the sound is ducked (the game is paused).
    static constexpr float DUCKED_VOLUME = 0.35f;

    explicit AudioManager(std::vector<std::shared_ptr<const EventAudioClip>> clips = {});

    static AudioManager* Instance() { return _instance.Get(); }

    // Volumes in [0, 1].
    static void SetMasterVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetDucked(bool ducked);
    static float MasterVolume() { return _masterVolume; }
    static float MusicVolume() { return _musicVolume; }
    static bool IsDucked() { return _ducked; }
    // The soundtracks and the ambience are music; every other event is an effect.
    static bool IsMusic(Enums::EventClipType eventType);
    static float GroupVolume(Enums::EventClipType eventType);
    // The events whose sound is a blast: the music makes way for them.
    static bool IsBlast(Enums::EventClipType eventType);

    // Starts the event on the first free output, or on the output it started
    // longest ago when it plays up to its cap, and returns that output (even
    // when the replay delay kept it silent); none if the event has no asset or
    // every output is busy.
    Engine::AudioOutput* Play(Enums::EventClipType eventType);
    // The first output, in pool order, playing this event.
    EventAudioSource* GetPlayingSource(Enums::EventClipType eventType) const;
    // Stops the first output playing this event (only that one).
    void Stop(Enums::EventClipType eventType);
    void ResetPitch(Enums::EventClipType eventType);
    // Restarts every event's pitch climb; no output is touched.
    void ResetSources();
    // A blast that plays outside the audio events (a grunt's own sound).
    void OnBlastPlayed();
    const MusicDuck& GetMusicDuck() const { return _musicDuck; }

    const std::vector<Engine::Ref<EventAudioSource>>& Sources() const { return _sources; }
    const EventClipObserver* Observer(Enums::EventClipType eventType) const;

    // Raised with a variant's credits text when it starts on any output.
    Engine::Event<const std::string&> OnDisplayInfo;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    EventClipObserver* Find(Enums::EventClipType eventType) const;
    EventAudioSource* FirstFreeSource() const;
    // The output the event started longest ago, when it plays on as many as it may.
    EventAudioSource* SourceOverCap(const EventClipObserver& observer) const;
    void DuckMusicFor(Enums::EventClipType eventType);
    void ApplyMusicVolumes();
    void BuildEventMap();
    void TakeSources();
    static void ApplyMasterVolume();
    static void ApplyGroupVolumes();

    static Engine::Ref<AudioManager> _instance;
    static float _masterVolume;
    static float _musicVolume;
    static float _effectsVolume;
    static bool _ducked;

    std::vector<std::shared_ptr<const EventAudioClip>> _clips;
    std::array<std::unique_ptr<EventClipObserver>, EVENT_CLIP_TYPE_COUNT> _eventSounds;
    std::vector<Engine::Ref<EventAudioSource>> _sources; // reads as none once an output is destroyed
    ObjectPooling::PoolEntity* _sourcePool = nullptr;
    MusicDuck _musicDuck;
};

} // namespace General::Audio
