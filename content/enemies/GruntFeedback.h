#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class ParticleEffect;
}

namespace Quillfen {
class BaseSawGruntBody;
class BaseSawGruntSpike;
} // namespace Quillfen

namespace Quillfen::Content {

struct GruntFeedbackSettings {
    Quillfen::BaseSawGruntBody* body = nullptr; // none: the body on the same object
    // Red grunts: their death is a blast, heard over the saw's death crunch.
    bool blastsOnDeath = false;
};

// How a grunt answers the player beyond what its body does: a knock when a
// bullet or a blast hurts it without breaking anything, and, when a spike is
// shot off, sparks thrown along the spike's point (the first particle effect
// below the spike) with the spike sound whose pitch climbs toward the shield.
// Red grunts also sound their blast as they die. It reads the body's health
// once a frame; what it hears it plays through the scene's grunt sound bank
// and the audio manager.
class GruntFeedback : public Engine::Component {
public:
    explicit GruntFeedback(const GruntFeedbackSettings& settings = {}) : _settings(settings) {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float TotalHealth() const;
    void OnSpikeKilled(Quillfen::BaseSawGruntSpike* spike);

    GruntFeedbackSettings _settings;
    Quillfen::BaseSawGruntBody* _body = nullptr;
    std::vector<Engine::ParticleEffect*> _spikeSparks; // in the body's spike order; none for a spike without
    float _lastHealth = 0.0f;
    bool _wasDying = false;
    bool _spikeKilledThisFrame = false;
};

} // namespace Quillfen::Content
