#pragma once

#include "audio/EventClipType.h"
#include "core/MinMax.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace General::Audio {

// The tuning asset that describes one audio event's sound: interchangeable
// variants and how they are played (volume, pitch, loop, fades, replay delay).
// Filled once when loaded; nothing changes it at run time.
class EventAudioClip {
public:
    // One playable variant of an event.
    struct ClipInfo {
        std::shared_ptr<const Engine::AudioClip> AudioClip;
        // Announced when this variant starts (music credits); a typed backslash-n marks a line break.
        std::string Info;
        bool DisplaysInfo = false;
    };

    Enums::EventClipType ClipType() const { return _clipType; }
    // One variant, picked uniformly at random on every call (the same one may come twice).
    const ClipInfo& EventClipInfo() const;
    const std::vector<ClipInfo>& Clips() const { return _clips; }
    float Volume() const { return _volume; }
    bool PitchRandomizes() const { return _pitchRandomizes; }
    const Data::MinMax<float>& RandomPitchRange() const { return _randomPitchRange; }
    bool PitchIncrements() const { return _pitchIncrements; }
    const Data::MinMax<float>& PitchInitialValueRange() const { return _pitchInitialValueRange; }
    int32_t PitchStepIncrementNumber() const { return _pitchStepIncrementNumber; }
    float PitchStepIncrementValue() const { return _pitchStepIncrementValue; }
    bool PitchResetsOnEndStep() const { return _pitchResetsOnEndStep; }
    bool Loops() const { return _loops; }
    bool FadeStarts() const { return _fadeStarts; }
    bool FadeEnds() const { return _fadeEnds; }
    float StartFadeDuration() const { return _startfadeDuration; }
    float StopFadeDuration() const { return _stopFadeDuration; }
    bool DelaysBeforeReplay() const { return _delaysBeforeReplay; }
    float DelayBeforeReplay() const { return _delayBeforeReplay; }
    // How many outputs may play this event at once; 0 for any number. A start
    // beyond it takes over the output that started the event longest ago.
    int32_t MaxVoices() const { return _maxVoices; }

    // Editing, for the asset loader and the game's content.
    void SetClipType(Enums::EventClipType value) { _clipType = value; }
    void SetClips(std::vector<ClipInfo> value) { _clips = std::move(value); }
    void SetVolume(float value) { _volume = value; }
    void SetPitchRandomizes(bool value) { _pitchRandomizes = value; }
    void SetRandomPitchRange(Data::MinMax<float> value) { _randomPitchRange = value; }
    void SetPitchIncrements(bool value) { _pitchIncrements = value; }
    void SetPitchInitialValueRange(Data::MinMax<float> value) { _pitchInitialValueRange = value; }
    void SetPitchStepIncrementNumber(int32_t value) { _pitchStepIncrementNumber = value; }
    void SetPitchStepIncrementValue(float value) { _pitchStepIncrementValue = value; }
    void SetPitchResetsOnEndStep(bool value) { _pitchResetsOnEndStep = value; }
    void SetLoops(bool value) { _loops = value; }
    void SetFadeStarts(bool value) { _fadeStarts = value; }
    void SetFadeEnds(bool value) { _fadeEnds = value; }
    void SetStartFadeDuration(float value) { _startfadeDuration = value; }
    void SetStopFadeDuration(float value) { _stopFadeDuration = value; }
    void SetDelaysBeforeReplay(bool value) { _delaysBeforeReplay = value; }
    void SetDelayBeforeReplay(float value) { _delayBeforeReplay = value; }
    void SetMaxVoices(int32_t value) { _maxVoices = value; }

private:
    // Sound
    Enums::EventClipType _clipType = Enums::EventClipType::AmbientMusic;
    std::vector<ClipInfo> _clips;
    // Volume Properties
    float _volume = 1.0f;
    // Random Pitch Properties
    bool _pitchRandomizes = false;
    Data::MinMax<float> _randomPitchRange{0.0f, 0.0f};
    // Incremental Pitch Properties
    bool _pitchIncrements = false;
    Data::MinMax<float> _pitchInitialValueRange{0.0f, 0.0f};
    int32_t _pitchStepIncrementNumber = 0;
    float _pitchStepIncrementValue = 0.0f;
    bool _pitchResetsOnEndStep = true;
    // Loop Properties
    bool _loops = false;
    // Fade Property
    bool _fadeStarts = false;
    bool _fadeEnds = false;
    float _startfadeDuration = 0.0f;
    float _stopFadeDuration = 0.0f;
    // Delay before Replay
    bool _delaysBeforeReplay = false;
    float _delayBeforeReplay = 0.0f;
    // Voices
    int32_t _maxVoices = 0;
};

} // namespace General::Audio
