/*
 * Starts and stops one event at a time on this object's output, and moves its volume through
 * fades. Play and Stop only set up a fade; Update then drives the lerper, which calls FadeStep
 * with its progress until the fade is over. The event must be assigned before Play, and Awake must
 * have found the output, or both calls do nothing.
 */
#include "audio/EventAudioSource.h"

#include "audio/AudioManager.h"
#include "audio/EventClipObserver.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace General::Audio {

namespace {
// Shared by every source, so start numbers compare across outputs; the first start gets 1, leaving
// 0 for a source that has never started.
uint64_t startsSoFar = 0;
} // namespace

void EventAudioSource::Awake() {
    _source = GetComponent<Engine::AudioOutput>();
    // Made once; the callback only captures this, so starting a fade never allocates.
    _fadeStep = [this](float t) { FadeStep(t); };
}

bool EventAudioSource::IsAvailableForSpawn() { return !_source || !_source->IsPlaying(); }

void EventAudioSource::Play() {
    if (!_eventClipObserver || !_source || !_eventClipObserver->CanPlay()) return;
    const EventAudioClip& clip = _eventClipObserver->EventClip();
    const EventAudioClip::ClipInfo& variant = clip.EventClipInfo();
    // A fade of no length is no fade: the sound starts at its volume.
    const bool fadesIn = clip.FadeStarts() && clip.StartFadeDuration() > 0.0f;
    _source->SetClip(variant.AudioClip);
    SetVolume(fadesIn ? 0.0f : clip.Volume());
    _source->SetLoop(clip.Loops());
    // GetPitch advances the climb, so it comes after the CanPlay check: a refused start uses up no
    // step.
    _source->SetPitch(_eventClipObserver->GetPitch());
    _source->Play();
    _startNumber = ++startsSoFar;
    _eventClipObserver->OnPlayed();
    if (variant.DisplaysInfo) OnDisplayInfo.Raise(variant.Info);
    if (fadesIn) {
        _isFading = true;
        _isFadingIn = true;
        _volumeBeforeFade = _volume;
        _volumeAfterFade = clip.Volume();
        _fadeLerper.LerpFor(clip.StartFadeDuration(), _fadeStep, 0.0f);
    } else if (_isFading) {
        // A fade left over from this output's previous sound must not reach the new one.
        _isFading = false;
    }
}

void EventAudioSource::Stop() {
    if (!_eventClipObserver || !_source) return;
    const EventAudioClip& clip = _eventClipObserver->EventClip();
    if (!clip.FadeEnds() || !(clip.StopFadeDuration() > 0.0f)) {
        _isFading = false;
        _source->Stop();
        return;
    }
    // The output keeps playing through the fade-out, so it isn't free until Update stops it.
    // Starting from the current volume avoids a jump when a fade-in is cut short.
    _isFading = true;
    _isFadingIn = false;
    _volumeBeforeFade = _volume;
    _volumeAfterFade = 0.0f;
    _fadeLerper.LerpFor(clip.StopFadeDuration(), _fadeStep, 0.0f);
}

void EventAudioSource::FadeStep(float t) {
    if (!_eventClipObserver || !_source) return;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // Fading out from 0.8, t = 0.25 gives 0.8 + (0 - 0.8) * 0.25 = 0.6.
    SetVolume(_volumeBeforeFade + (_volumeAfterFade - _volumeBeforeFade) * clamped);
}

void EventAudioSource::SetVolume(float volume) {
    _volume = volume;
    ApplyVolume();
}

void EventAudioSource::ApplyVolume() {
    if (!_source) return;
    const float group =
        _eventClipObserver ? AudioManager::GroupVolume(_eventClipObserver->EventClip().ClipType()) : 1.0f;
    // The group's share stays out of _volume, so a group change in mid-fade doesn't disturb the
    // fade's end points.
    _source->SetVolume(_volume * group);
}

void EventAudioSource::Update() {
    if (!_isFading || !_fadeLerper.OnUpdate()) return;
    if (!_isFadingIn && _source) _source->Stop();
    _isFading = false;
}

} // namespace General::Audio
