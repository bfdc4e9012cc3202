#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioOutput;
} // namespace Engine

namespace Quillfen::Content {

// Plays the grunts' own sounds (GruntSounds) on the audio outputs of its own
// object, one scene's worth. Hits come in streams when every gun fires, so
// they are spaced out on real time; a new sound takes a free output, or else
// the one started longest ago.
class GruntSoundBank : public Engine::Component {
public:
    static constexpr float HIT_INTERVAL = 0.05f; // real seconds between two hit sounds
    static constexpr float HIT_VOLUME = 0.22f;
    // Under the death crunch that always comes with it.
    static constexpr float BLAST_VOLUME = 0.4f;

    // The bank of the running scene, or none.
    static GruntSoundBank* Instance() { return _instance.Get(); }

    void PlayHit();
    void PlayBlast();

    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    int HitsPlayed() const { return _hitsPlayed; }
    int BlastsPlayed() const { return _blastsPlayed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::AudioOutput* NextVoice();
    void Play(Engine::AudioOutput& voice, const std::shared_ptr<const Engine::AudioClip>& clip, float volume,
              float pitch);

    static Engine::Ref<GruntSoundBank> _instance;

    std::vector<Engine::AudioOutput*> _voices;
    size_t _nextVoice = 0;
    std::shared_ptr<const Engine::AudioClip> _hit;
    std::shared_ptr<const Engine::AudioClip> _blast;
    double _lastHitTime = -1.0;
    int _hitsPlayed = 0;
    int _blastsPlayed = 0;
};

} // namespace Quillfen::Content
