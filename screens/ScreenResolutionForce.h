#pragma once

#include "platform/scene/Component.h"

namespace General {

// Renders the scene at a fixed height, the width following the window's
// aspect, so the game looks and costs the same on every screen. It sets the
// render resolution once, before its first frame, and then removes its object;
// the window itself stays as the player sized it.
class ScreenResolutionForce : public Engine::Component {
public:
    explicit ScreenResolutionForce(float forcedHeight = 1080.0f) : _forcedHeight(forcedHeight) {}

protected:
    void Start() override;

private:
    float _forcedHeight;
};

} // namespace General
