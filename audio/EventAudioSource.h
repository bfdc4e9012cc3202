#pragma once

#include "core/IPoolable.h"
#include "core/Lerper.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class AudioOutput;
}

namespace General::Audio {

class EventClipObserver;

// One pooled audio output playing audio events: applies the event's variant,
// volume, loop and pitch, announces credits text, and runs fade-ins and
// fade-outs in scaled time. Free (available) while its output is not playing.
// Its volume, faded or not, is the event's; the output plays it times the
// player's volume for the event's group.
class EventAudioSource : public Engine::Component, public ObjectPooling::IPoolable {
public:
    Engine::SceneObject* GetSpawnableObject() override { return &Object(); }
    bool IsAvailableForSpawn() override;
    void OnInstantiated() override {}
    void OnSpawn() override {}
    // Stops the assigned event, fading out first if the event asks for it.
    virtual void Stop();

    // Starts the assigned event, unless its replay delay forbids it.
    void Play();

    Engine::AudioOutput* Source() const { return _source; }
    EventClipObserver* GetEventClipObserver() const { return _eventClipObserver; }
    void SetEventClipObserver(EventClipObserver* observer) { _eventClipObserver = observer; }
    bool IsFading() const { return _isFading; }
    // The event's volume now, before the player's group volume.
    float Volume() const { return _volume; }
    // Writes the volume to the output again (after the group volume changed).
    void ApplyVolume();
    bool IsFadingIn() const { return _isFadingIn; }
    // Counts the starts of every output: a lower number started earlier.
    uint64_t StartNumber() const { return _startNumber; }

    // Raised with a variant's credits text when a variant that displays it starts.
    Engine::Event<const std::string&> OnDisplayInfo;

    void Awake() override;
    void Update() override;

private:
    void FadeStep(float t);
    void SetVolume(float volume);

    Animation::Lerper _fadeLerper;
    std::function<void(float)> _fadeStep;
    bool _isFading = false;
    bool _isFadingIn = false;
    float _volumeBeforeFade = 0.0f;
    float _volumeAfterFade = 0.0f;
    float _volume = 1.0f;
    uint64_t _startNumber = 0;
    Engine::AudioOutput* _source = nullptr;
    EventClipObserver* _eventClipObserver = nullptr;
};

} // namespace General::Audio
