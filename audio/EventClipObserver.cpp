/*
 * Keeps the replay timing and pitch climb of one event. A start asks CanPlay, takes its pitch from
 * GetPitch, then calls OnPlayed, which sets the time the next CanPlay measures from.
 */
#include "audio/EventClipObserver.h"

#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace General::Audio {

EventClipObserver::EventClipObserver(std::shared_ptr<const EventAudioClip> clip) : _clip(std::move(clip)) {
    DrawInitialPitch();
}

void EventClipObserver::DrawInitialPitch() {
    const Data::MinMax<float>& range = _clip->PitchInitialValueRange();
    _pitchInitialValue = Engine::Random::Range(range.min, range.max);
}

bool EventClipObserver::CanPlay() const {
    if (!_clip->DelaysBeforeReplay()) return true;
    // The comparison is strict: with a delay of 0.5 and a last start at 2.0, a start at exactly
    // 2.5 is refused.
    return Engine::Time::TimeSinceStartPrecise() - _timeLastPlayed >
           static_cast<double>(_clip->DelayBeforeReplay());
}

float EventClipObserver::GetPitch() {
    if (_clip->PitchRandomizes()) {
        const Data::MinMax<float>& range = _clip->RandomPitchRange();
        return Engine::Random::Range(range.min, range.max);
    }
    if (!_clip->PitchIncrements()) return 1.0f;
    const int32_t step = _currentPitchIncrementStep;
    const float pitch = _pitchInitialValue + _clip->PitchStepIncrementValue() * static_cast<float>(step);
    // A step number of 3 gives four pitches: from 1.0 in steps of 0.1 they are 1.0, 1.1, 1.2 and
    // 1.3. The climb then restarts from a newly drawn value, or stays at 1.3 if it does not reset.
    if (step < _clip->PitchStepIncrementNumber()) {
        _currentPitchIncrementStep = step + 1;
    } else if (_clip->PitchResetsOnEndStep()) {
        _currentPitchIncrementStep = 0;
        DrawInitialPitch();
    }
    return pitch;
}

void EventClipObserver::OnPlayed() { _timeLastPlayed = Engine::Time::TimeSinceStartPrecise(); }

void EventClipObserver::ResetPitchIncrementSteps() {
    if (!_clip->PitchIncrements()) return;
    _currentPitchIncrementStep = 0;
    DrawInitialPitch();
}

} // namespace General::Audio
