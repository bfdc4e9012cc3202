#pragma once

#include "platform/scene/Component.h"

namespace General::Animation {
class SpriteFade;
}

namespace Quillfen {

// Marks one sprite of a grunt (body, highlight, a spike, the yellow gun) and
// hands out its fade, through which its colour, fade time and fades are set.
class BaseSawGruntRenderer : public Engine::Component {
public:
    // The SpriteFade on the renderer's own object; none when it has none.
    General::Animation::SpriteFade* SpriteFade() const { return _spriteFade; }

protected:
    void Awake() override;

private:
    General::Animation::SpriteFade* _spriteFade = nullptr;
};

} // namespace Quillfen
