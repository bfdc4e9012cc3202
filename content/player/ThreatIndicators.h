#pragma once

namespace Engine {
class SceneObject;
}

namespace Quillfen {
class ICharacterIndicator;
}

namespace Quillfen::Content {

class GameSprites;

// The arrows round the craft that point at the grunts closing in, each in its
// grunt's colour: "GruntIndicator", the member of the indicator pool (a bold
// chevron a little outside the craft's glow), and the craft's threat
// indicators, which take the whole pool and search the grunt layer.
class ThreatIndicators {
public:
    static constexpr const char* TEMPLATE = "GruntIndicator";
    // How far from the craft's centre the arrows ride: outside the spike shield.
    static constexpr float ARROW_RADIUS = 1.3f;
    static constexpr int ARROW_ORDER = 72;

    static void Register(const GameSprites& sprites);
    // Adds the threat indicators to the craft; the pool registry must exist.
    static Quillfen::ICharacterIndicator* AddTo(Engine::SceneObject& craft);
};

} // namespace Quillfen::Content
