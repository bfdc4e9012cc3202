#pragma once

#include "platform/scene/Component.h"

namespace General::Animation {
class CanvasFade;
}

namespace Quillfen {

// Fades the block that holds the two on-screen sticks: slowly in, quickly out.
class TouchControlsManager : public Engine::Component {
public:
    struct Settings {
        float timeToFadeIn = 5.0f;
        float timeToFadeOut = 0.3f;
    };

    TouchControlsManager() : TouchControlsManager(Settings{}) {}
    explicit TouchControlsManager(Settings settings) : _settings(settings) {}

    void Show(bool value);

protected:
    void Awake() override;

private:
    Settings _settings;
    General::Animation::CanvasFade* _canvasFade = nullptr;
};

} // namespace Quillfen
