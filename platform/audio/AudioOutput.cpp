/*
 * Drives one mixer voice per output. Play acquires the voice if none is bound, later plays reuse
 * it, and Unbind gives it back. A binding counts only while the current audio system has the
 * remembered id, so a voice number from an earlier system is never used on another mixer.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioOutput::~AudioOutput() { Unbind(); }

void AudioOutput::OnDestroy() { Unbind(); }

Mixer* AudioOutput::BoundMixer() const {
    AudioSystem* system = AudioSystem::Instance();
    if (_voice < 0 || !system || system->Id() != _systemId) return nullptr;
    return &system->GetMixer();
}

bool AudioOutput::Bind() {
    if (BoundMixer()) return true;
    AudioSystem* system = AudioSystem::Instance();
    _voice = -1;
    if (!system) return false;
    _voice = system->GetMixer().AcquireVoice();
    if (_voice < 0) {
        static bool warned = false;
        if (!warned) Log::Warning("AudioOutput: every mixer voice is taken; this output stays silent.");
        warned = true;
        return false;
    }
    _systemId = system->Id();
    return true;
}

void AudioOutput::Unbind() {
    if (Mixer* mixer = BoundMixer()) mixer->ReleaseVoice(_voice);
    // OnDestroy and the destructor both come here; the reset keeps the second call from releasing
    // a voice that may by then belong to another output.
    _voice = -1;
    _playing = false;
}

void AudioOutput::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // When not playing, the value is only stored; the next Play passes it on.
    if (_playing)
        if (Mixer* mixer = BoundMixer()) mixer->SetVolume(_voice, _volume);
}

void AudioOutput::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
    if (_playing)
        if (Mixer* mixer = BoundMixer()) mixer->SetPitch(_voice, _pitch);
}

void AudioOutput::SetLoop(bool loop) {
    _loop = loop;
    if (_playing)
        if (Mixer* mixer = BoundMixer()) mixer->SetLoop(_voice, _loop);
}

void AudioOutput::Play() {
    if (!_clip || !Bind()) {
        _playing = false;
        return;
    }
    // The mixer receives a bare pointer, so the system must share ownership of the clip first.
    AudioSystem::Instance()->Retain(_clip);
    _serial = AudioSystem::Instance()->GetMixer().Play(_voice, _clip.get(), _volume, _pitch, _loop);
    _playing = true;
}

void AudioOutput::Stop() {
    if (!_playing) return;
    _playing = false;
    if (Mixer* mixer = BoundMixer()) mixer->Stop(_voice);
}

bool AudioOutput::IsPlaying() const {
    if (!_playing) return false;
    const Mixer* mixer = BoundMixer();
    // _playing stays true after a natural end; the mixer's finished serial tells. An earlier
    // play's serial does not match.
    return mixer && !mixer->HasFinished(_voice, _serial);
}

float AudioOutput::PlaybackTime() const {
    const Mixer* mixer = BoundMixer();
    return mixer ? mixer->Position(_voice) : 0.0f;
}

} // namespace Engine
