#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class Camera;
}

// Converts the pointer's screen position into the world, for the aim reticle.
// Kept across scene loads; the camera is looked up again whenever the one it
// used is gone (each scene brings its own).
class MouseUtil : public Engine::Component {
public:
    static MouseUtil* Instance() { return _instance.Get(); }

    Engine::Vector3 mouseWorldPosition();

    void Awake() override;

private:
    static Engine::Ref<MouseUtil> _instance;
    Engine::Ref<Engine::Camera> _mainCamera;
};
