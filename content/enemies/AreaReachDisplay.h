#pragma once

#include "platform/scene/Component.h"

namespace Engine {
class ParticleEffect;
}

namespace Quillfen {
class BaseSawGruntBody;
}

namespace Quillfen::Content {

// Keeps the red grunt's crackling ring (the particle effect on its own object)
// as wide as the blast of the grunt's current record, so what the player sees
// is what the explosion reaches whatever the profile says.
class AreaReachDisplay : public Engine::Component {
public:
    explicit AreaReachDisplay(Quillfen::BaseSawGruntBody* body) : _body(body) {}

    float ShownRadius() const { return _shownRadius; }

protected:
    void Awake() override;
    void Update() override;

private:
    Quillfen::BaseSawGruntBody* _body;
    Engine::ParticleEffect* _ring = nullptr;
    float _shownRadius = -1.0f;
};

} // namespace Quillfen::Content
