#pragma once

#include "audio/EventAudioClip.h"

#include <cstdint>
#include <memory>

namespace General::Audio {

// The playback state of one audio event: whether it may start now (replay
// delay on the scaled game clock) and at which pitch (random, or climbing in steps).
class EventClipObserver {
public:
    explicit EventClipObserver(std::shared_ptr<const EventAudioClip> clip);

    const EventAudioClip& EventClip() const { return *_clip; }
    bool CanPlay() const;
    // The pitch of the start happening now; advances the climb, so call it once per start.
    float GetPitch();
    // Records the scaled game clock as the time of the last start.
    void OnPlayed();
    void ResetPitchIncrementSteps();

    float TimeLastPlayed() const { return static_cast<float>(_timeLastPlayed); }
    int32_t CurrentPitchIncrementStep() const { return _currentPitchIncrementStep; }
    float PitchInitialValue() const { return _pitchInitialValue; }

private:
    void DrawInitialPitch();

    std::shared_ptr<const EventAudioClip> _clip;
    double _timeLastPlayed = 0.0; // kept in double so a delay compares exactly against the clock
    int32_t _currentPitchIncrementStep = 0;
    float _pitchInitialValue = 0.0f;
};

} // namespace General::Audio
