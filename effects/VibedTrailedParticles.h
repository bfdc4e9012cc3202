#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/scene/Component.h"

namespace Engine {
class ParticleEffect;
}

namespace Quillfen {

// Colours the trails of the effect on its object with the accent colour, the
// same along the whole trail.
class VibedTrailedParticles : public Engine::Component {
public:
    const Engine::Gradient& TrailGradient() const { return _trailGradient; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyColor(const Engine::Color& color);

    Engine::ParticleEffect* _trailModule = nullptr;
    Engine::Gradient _trailGradient = Engine::Gradient::Constant({0.0f, 0.0f, 0.0f, 0.0f});
};

} // namespace Quillfen
