#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class Mixer;

// An audio output: plays one sound asset with a volume, a pitch and looping,
// as one voice of the audio system's mixer. The playing flag is true from Play
// until Stop, or until a non-looping sound reaches its end. Volume, pitch and
// looping may change while playing. Without an audio system nothing sounds and
// nothing plays.
class AudioOutput : public Component {
public:
    AudioOutput() = default;
    ~AudioOutput() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; a volume that is not a number is silence.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // 1 plays at the recorded speed; 2 an octave up and twice as fast. Clamped to
    // [MIN_PITCH, MAX_PITCH] of the mixer (1/32 to 8): at 0 a sound would never end;
    // a pitch that is not a number plays at the recorded speed.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // Starts the sound from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the sound as last mixed.
    float PlaybackTime() const;

    void OnDestroy() override;

private:
    Mixer* BoundMixer() const;
    bool Bind();
    void Unbind();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playing = false;
    uint32_t _serial = 0;
    int _voice = -1;
    uint64_t _systemId = 0;
};

} // namespace Engine
