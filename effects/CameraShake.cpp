/*
 * Turns shake requests into camera noise that dies away linearly. Shake stores the peak, the
 * duration and the time left; LateUpdate counts that time down and writes the gain. The player's
 * strength enters only in SetGain, so the stored intensities stay unscaled.
 */
#include "effects/CameraShake.h"

#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace General::Camera {

Engine::Ref<CameraShake> CameraShake::_instance;
float CameraShake::_strength = 1.0f;

void CameraShake::SetStrength(float strength) {
    if (!(strength >= 0.0f)) strength = 0.0f; // also a strength that is not a number
    _strength = std::min(strength, 1.0f);
}

void CameraShake::Awake() {
    _instance = this;
    _mainCamera = GetComponent<Engine::VirtualCamera>();
    _mainCameraNoise = _mainCamera ? &_mainCamera->Noise() : nullptr;
}

void CameraShake::SetGain(float gain) {
    if (_mainCameraNoise) _mainCameraNoise->SetAmplitudeGain(gain * _strength);
}

void CameraShake::Shake(float intensity, float duration) {
    // Compares with the running shake's peak, not its faded gain. An equal intensity passes and
    // restarts the countdown.
    if (_shakeIntensity > intensity) return;
    SetGain(intensity);
    _shakeFrameCounter = duration;
    _shakeIntensity = intensity;
    _shakeDuration = duration;
}

void CameraShake::LateUpdate() { MitigateNoise(); }

void CameraShake::MitigateNoise() {
    if (_shakeFrameCounter <= 0.0f) {
        _shakeFrameCounter = 0.0f;
        SetGain(0.0f);
        _shakeIntensity = 0.0f;
        return;
    }
    _shakeFrameCounter -= Engine::Time::DeltaTime();
    // A peak of 2 with 0.3 of 0.4 seconds left gives 1.5.
    const float gain = _shakeDuration > 0.0f ? _shakeIntensity * (_shakeFrameCounter / _shakeDuration) : 0.0f;
    // The last step can take the time left below zero; the clamp keeps the gain from going
    // negative.
    SetGain(std::clamp(gain, 0.0f, _shakeIntensity));
}

} // namespace General::Camera
