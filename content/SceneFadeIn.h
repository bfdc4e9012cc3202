#pragma once

#include "platform/scene/Component.h"

namespace Quillfen::Content {

// Fades the screen in from dark when its scene starts, through the
// post-processing animator.
class SceneFadeIn : public Engine::Component {
public:
    SceneFadeIn(float fromExposure, float seconds) : _fromExposure(fromExposure), _seconds(seconds) {}

protected:
    void Start() override;

private:
    float _fromExposure;
    float _seconds;
};

} // namespace Quillfen::Content
