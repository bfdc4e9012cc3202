#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class VirtualCamera;
class CameraNoise;
} // namespace Engine

namespace General::Camera {

// Shakes the game camera through its virtual camera's noise stage: a shake sets
// the noise amplitude and lowers it linearly to zero over its duration in
// scaled time. A stronger running shake is never replaced by a weaker one.
//
// The player's shake strength scales what reaches the camera, never the
// shakes themselves: a strength of 0 keeps the camera still while the
// stronger-wins rule goes on comparing the shakes as designed.
class CameraShake : public Engine::Component {
public:
    static CameraShake* Instance() { return _instance.Get(); }

    // For the whole run, in [0, 1]; 1 shakes as designed. Applies to a running shake at once.
    static float Strength() { return _strength; }
    static void SetStrength(float strength);

    void Shake(float intensity, float duration);

    float ShakeIntensity() const { return _shakeIntensity; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void MitigateNoise();
    void SetGain(float gain);

    static Engine::Ref<CameraShake> _instance;
    static float _strength;

    Engine::VirtualCamera* _mainCamera = nullptr;
    Engine::CameraNoise* _mainCameraNoise = nullptr;
    float _shakeIntensity = 0.0f;
    float _shakeDuration = 0.0f;
    float _shakeFrameCounter = 0.0f;
};

} // namespace General::Camera
