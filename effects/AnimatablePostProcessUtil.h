#pragma once

#include "core/Lerper.h"
#include "effects/AnimatablePostProcessParameters.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class PostProcessVolume;
class ColorAdjustments;
class ChromaticAberration;
class Bloom;
} // namespace Engine

namespace General::Animation {

// Animates the screen-wide post-processing: whole-screen fades by exposure,
// flashes, the bullet-time grading and the bloom tint the accent colour drives.
// Three independent animations run between the volume's values recorded at
// creation and targets; each always starts from a fixed end, never from what is
// on screen. One for the whole run, kept across scene loads.
//
// The flash strength (reduced flashing) scales how far flashes and the
// grading's chromatic aberration stray from the recorded values, so every
// animation still ends exactly on them.
class AnimatablePostProcessUtil : public Engine::Component {
public:
    static AnimatablePostProcessUtil* Instance() { return _instance.Get(); }

    // For the whole run, in [0, 1]; 1 flashes as designed. Applies from the next animated frame.
    static float FlashStrength() { return _flashStrength; }
    static void SetFlashStrength(float strength);

    void AnimateUpPostProcessing(const AnimatablePostProcessParameters& parameters, float duration);
    void AnimateDownPostProcessing(const AnimatablePostProcessParameters& parameters, float duration);
    void FadeIn(float fromExposure, float duration);
    void FadeOut(float toExposure, float duration);
    void ScreenFlashUp(const Engine::Color& flashColor, float exposure, float duration);
    void ScreenFlashDown(const Engine::Color& flashColor, float exposure, float duration);

    float InitialContrast() const { return _initialContrast; }
    Engine::Color InitialColor() const { return _initialColor; }
    float InitialSaturation() const { return _initialSaturation; }
    float InitialChromaticIntensity() const { return _initialChromaticIntensity; }
    float InitialBloomIntensity() const { return _initialBloomIntensity; }
    Engine::Color InitialBloomTintColor() const { return _initialBloomTintColor; }
    float InitialHueShift() const { return _initialHueShift; }
    float InitialExposure() const { return _initialExposure; }

    // Each writes one value of the volume when its effect is there.
    void SetColorAdjustmentContrast(float value);
    void SetColorAdjustmentColor(const Engine::Color& value);
    void SetColorAdjustmentSaturation(float value);
    void SetColorAdjustmentHueShift(float value);
    void SetColorAdjustmentExposure(float value);
    void SetChromaticAberrationIntensity(float value);
    void SetBloomIntensity(float value);
    void SetBloomTintColor(const Engine::Color& value);

protected:
    void Awake() override;
    void Update() override;

private:
    void RecordInitialValues();
    void GradeBetween(const AnimatablePostProcessParameters& from, const AnimatablePostProcessParameters& to,
                      float t);
    AnimatablePostProcessParameters InitialGrade() const;
    AnimatablePostProcessParameters TargetGrade() const;
    void StoreTargetGrade(const AnimatablePostProcessParameters& parameters);
    void StartFlash(const Engine::Color& flashColor, float exposure, float duration, bool towardPeak);
    void OnLerpFlash(float t);

    float Softened(float value, float initial) const { return initial + (value - initial) * _flashStrength; }

    static Engine::Ref<AnimatablePostProcessUtil> _instance;
    static float _flashStrength;

    Engine::PostProcessVolume* _postProcessVolume = nullptr;
    Engine::ColorAdjustments* _colorAdjustment = nullptr;
    Engine::ChromaticAberration* _chromaticAberration = nullptr;
    Engine::Bloom* _bloom = nullptr;

    Engine::Color _postProcessingColor{1, 1, 1, 1};
    float _postProcessingContrast = 0.0f;
    float _postProcessingSaturation = 0.0f;
    float _postProcessingHueShift = 0.0f;
    float _postProcessingChromaticIntensity = 0.0f;
    float _postProcessingBloomIntensity = 0.0f;

    Lerper _postProcessingLerper;
    Lerper _fadeLerper;
    Lerper _flashLerper;
    Engine::Color _flashColor{1, 1, 1, 1};
    float _flashExposure = 0.0f;
    bool _flashTowardPeak = true;
    float _fadeExposure = 0.0f;

    float _initialContrast = 0.0f;
    Engine::Color _initialColor{0, 0, 0, 0};
    float _initialSaturation = 0.0f;
    float _initialChromaticIntensity = 0.0f;
    float _initialBloomIntensity = 0.0f;
    Engine::Color _initialBloomTintColor{0, 0, 0, 0};
    float _initialHueShift = 0.0f;
    float _initialExposure = 0.0f;
};

} // namespace General::Animation
