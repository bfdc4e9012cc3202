#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Engine {
class ParticleEffect;
}

namespace Quillfen {

// Starts every particle of the effect on its object in the accent colour.
class VibedParticles : public Engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyColor(const Engine::Color& color);

    Engine::ParticleEffect* _mainModule = nullptr;
};

} // namespace Quillfen
