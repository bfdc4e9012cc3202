#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Engine {
class SpriteRenderer;
class UiGroup;
} // namespace Engine

namespace General::Animation {
class CanvasFade;
class WoodSawAnimation;
} // namespace General::Animation

namespace Quillfen {

// An aim mark that follows the pointer over the arena and spins its saw up
// while the craft fires and down when it stops. It is a sprite in the world
// (the interface does not turn), faded like any block: its sprite takes the
// alpha of the UI group its fade drives.
class TargetReticle : public Engine::Component {
public:
    struct Settings {
        float timeToFadeIn = 5.0f;
        float timeToFadeOut = 0.3f;
        float maxRotationSpeed = 1000.0f;
        float timeToReachMaxRotationSpeed = 2.0f;
        float timeToReachMinRotationSpeed = 1.0f;
    };

    TargetReticle() : TargetReticle(Settings{}) {}
    explicit TargetReticle(Settings settings) : _settings(settings) {}

    void Show(bool value);
    void SetIsFiring(bool value);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Settings _settings;
    General::Animation::WoodSawAnimation* _woodSawAnimation = nullptr;
    General::Animation::CanvasFade* _canvasFade = nullptr;
    Engine::UiGroup* _group = nullptr;
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    Engine::Color _spriteColor;
};

} // namespace Quillfen
