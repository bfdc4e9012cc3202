/*
 * Moves the screen's grading, exposure and bloom between the values recorded at Awake and targets
 * given by callers. Each animation call stores its target in members and starts one of three
 * lerpers; Update advances them, and their callbacks write to the volume through setters that skip
 * a missing effect. The lerpers overlap in what they write: the grade and the flash both set the
 * colour filter, the fade and the flash both set the exposure. When two run together, the one
 * advanced later in Update decides what the frame shows.
 */
#include "effects/AnimatablePostProcessUtil.h"

#include "platform/render/PostProcessVolume.h"
#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace General::Animation {

namespace {
// Weighted ends rather than a + (b - a) * t, so t = 1 lands exactly on b: an
// animation back to the recorded values must leave them exactly as they were.
float Lerp(float a, float b, float t) {
    // Progress past an end holds that end: t = 1.2 gives b, t = -0.1 gives a.
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}
// Alpha is blended like the other channels, and the exact landing on b holds for each of them.
Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
} // namespace

Engine::Ref<AnimatablePostProcessUtil> AnimatablePostProcessUtil::_instance;
float AnimatablePostProcessUtil::_flashStrength = 1.0f;

void AnimatablePostProcessUtil::SetFlashStrength(float strength) {
    // Every comparison with NaN is false, so the negated test catches it where strength < 0 would
    // not. -0.5 and NaN both store 0, and 1.7 stores 1.
    if (!(strength >= 0.0f)) strength = 0.0f; // also a strength that is not a number
    _flashStrength = std::min(strength, 1.0f);
}

void AnimatablePostProcessUtil::Awake() {
    // An instance that fails the claim leaves before the lookups, so its effect pointers stay null
    // and its setters write nothing.
    if (!Engine::ClaimPersistentInstance(_instance, *this)) return;
    _postProcessVolume = GetComponent<Engine::PostProcessVolume>();
    if (_postProcessVolume) {
        _colorAdjustment = _postProcessVolume->Get<Engine::ColorAdjustments>();
        _chromaticAberration = _postProcessVolume->Get<Engine::ChromaticAberration>();
        _bloom = _postProcessVolume->Get<Engine::Bloom>();
    }
    // Must come after the lookups, whose pointers it reads, and before any animation writes to the
    // volume; otherwise an animated value would become the base that later animations return to.
    RecordInitialValues();
}

// An effect the volume lacks keeps the zero defaults of its recorded values.
void AnimatablePostProcessUtil::RecordInitialValues() {
    if (_chromaticAberration) _initialChromaticIntensity = _chromaticAberration->Intensity();
    if (_colorAdjustment) {
        _initialColor = _colorAdjustment->ColorFilter();
        _initialContrast = _colorAdjustment->Contrast();
        _initialSaturation = _colorAdjustment->Saturation();
        _initialHueShift = _colorAdjustment->HueShift();
        _initialExposure = _colorAdjustment->PostExposure();
    }
    if (_bloom) {
        _initialBloomIntensity = _bloom->Intensity();
        _initialBloomTintColor = _bloom->Tint();
    }
}

void AnimatablePostProcessUtil::Update() {
    // The order matters where animations overlap: the flash comes last, so its exposure and colour
    // replace those the fade and the grade wrote in the same frame.
    _postProcessingLerper.OnUpdate();
    _fadeLerper.OnUpdate();
    _flashLerper.OnUpdate();
}

// The order must match the field order of the struct. Five of the fields are floats, so two
// swapped values would still compile.
AnimatablePostProcessParameters AnimatablePostProcessUtil::InitialGrade() const {
    return {_initialColor,    _initialContrast,           _initialSaturation,
            _initialHueShift, _initialChromaticIntensity, _initialBloomIntensity};
}

AnimatablePostProcessParameters AnimatablePostProcessUtil::TargetGrade() const {
    return {_postProcessingColor,    _postProcessingContrast,           _postProcessingSaturation,
            _postProcessingHueShift, _postProcessingChromaticIntensity, _postProcessingBloomIntensity};
}

// Writes all six grade values, from at t = 0 and to at t = 1. Exposure is left to the fade and the
// flash.
void AnimatablePostProcessUtil::GradeBetween(const AnimatablePostProcessParameters& from,
                                             const AnimatablePostProcessParameters& to, float t) {
    SetColorAdjustmentContrast(Lerp(from.Contrast, to.Contrast, t));
    SetColorAdjustmentSaturation(Lerp(from.Saturation, to.Saturation, t));
    SetColorAdjustmentHueShift(Lerp(from.HueShift, to.HueShift, t));
    SetColorAdjustmentColor(Lerp(from.Color, to.Color, t));
    // Only the distance from the recorded value is scaled: with 0.2 recorded, 1.0 reached by the
    // blend and a strength of 0.5, 0.6 is written. A blend that is back at 0.2 gives 0.2 at any
    // strength.
    SetChromaticAberrationIntensity(
        Softened(Lerp(from.ChromaticIntensity, to.ChromaticIntensity, t), _initialChromaticIntensity));
    SetBloomIntensity(Lerp(from.BloomIntensity, to.BloomIntensity, t));
}

// The callbacks run on later frames, when the caller's parameters may be gone, so they capture
// only this and read the target from these members.
void AnimatablePostProcessUtil::StoreTargetGrade(const AnimatablePostProcessParameters& parameters) {
    _postProcessingColor = parameters.Color;
    _postProcessingContrast = parameters.Contrast;
    _postProcessingSaturation = parameters.Saturation;
    _postProcessingHueShift = parameters.HueShift;
    _postProcessingChromaticIntensity = parameters.ChromaticIntensity;
    _postProcessingBloomIntensity = parameters.BloomIntensity;
}

void AnimatablePostProcessUtil::AnimateUpPostProcessing(const AnimatablePostProcessParameters& parameters,
                                                        float duration) {
    StoreTargetGrade(parameters);
    // Both ends are read again on each callback, so nothing may overwrite the stored target while
    // the grade is running.
    _postProcessingLerper.LerpFor(
        duration, [this](float t) { GradeBetween(InitialGrade(), TargetGrade(), t); }, 0.0f);
}

// Here the parameters are the starting look. Values other than those on screen make the picture
// jump when the animation begins.
void AnimatablePostProcessUtil::AnimateDownPostProcessing(const AnimatablePostProcessParameters& parameters,
                                                          float duration) {
    StoreTargetGrade(parameters);
    _postProcessingLerper.LerpFor(
        duration, [this](float t) { GradeBetween(TargetGrade(), InitialGrade(), t); }, 0.0f);
}

void AnimatablePostProcessUtil::FadeIn(float fromExposure, float duration) {
    _fadeExposure = fromExposure;
    // From an exposure of -8 toward a recorded 0, t = 0.25 writes -6 and t = 1 writes 0.
    _fadeLerper.LerpFor(
        duration, [this](float t) { SetColorAdjustmentExposure(Lerp(_fadeExposure, _initialExposure, t)); },
        0.0f);
}

void AnimatablePostProcessUtil::FadeOut(float toExposure, float duration) {
    _fadeExposure = toExposure;
    // Ends on the requested exposure and does not restore the recorded one; the screen stays there
    // until something else writes the exposure, such as a FadeIn.
    _fadeLerper.LerpFor(
        duration, [this](float t) { SetColorAdjustmentExposure(Lerp(_initialExposure, _fadeExposure, t)); },
        0.0f);
}

void AnimatablePostProcessUtil::ScreenFlashUp(const Engine::Color& flashColor, float exposure,
                                              float duration) {
    StartFlash(flashColor, exposure, duration, true);
}

void AnimatablePostProcessUtil::ScreenFlashDown(const Engine::Color& flashColor, float exposure,
                                                float duration) {
    StartFlash(flashColor, exposure, duration, false);
}

// Both directions share one lerper and one set of members, so a new flash replaces the colour,
// exposure and direction of a running one.
void AnimatablePostProcessUtil::StartFlash(const Engine::Color& flashColor, float exposure, float duration,
                                           bool towardPeak) {
    _flashColor = flashColor;
    _flashExposure = exposure;
    _flashTowardPeak = towardPeak;
    _flashLerper.LerpFor(
        duration, [this](float t) { OnLerpFlash(t); }, 0.0f);
}

// A softened flash peaks at its share of the way from the recorded values toward the flash.
void AnimatablePostProcessUtil::OnLerpFlash(float t) {
    // Share of the way to the flash: on the way down at t = 0.25 with a strength of 0.5, it is
    // 0.75 * 0.5 = 0.375. At either quiet end it is 0, which gives back the recorded values
    // whatever the strength.
    const float towardFlash = std::clamp(_flashTowardPeak ? t : 1.0f - t, 0.0f, 1.0f) * _flashStrength;
    SetColorAdjustmentExposure(Lerp(_initialExposure, _flashExposure, towardFlash));
    SetColorAdjustmentColor(Lerp(_initialColor, _flashColor, towardFlash));
}

void AnimatablePostProcessUtil::SetColorAdjustmentContrast(float value) {
    if (_colorAdjustment) _colorAdjustment->SetContrast(value);
}
void AnimatablePostProcessUtil::SetColorAdjustmentColor(const Engine::Color& value) {
    if (_colorAdjustment) _colorAdjustment->SetColorFilter(value);
}
void AnimatablePostProcessUtil::SetColorAdjustmentSaturation(float value) {
    if (_colorAdjustment) _colorAdjustment->SetSaturation(value);
}
void AnimatablePostProcessUtil::SetColorAdjustmentHueShift(float value) {
    if (_colorAdjustment) _colorAdjustment->SetHueShift(value);
}
void AnimatablePostProcessUtil::SetColorAdjustmentExposure(float value) {
    if (_colorAdjustment) _colorAdjustment->SetPostExposure(value);
}
void AnimatablePostProcessUtil::SetChromaticAberrationIntensity(float value) {
    if (_chromaticAberration) _chromaticAberration->SetIntensity(value);
}
void AnimatablePostProcessUtil::SetBloomIntensity(float value) {
    if (_bloom) _bloom->SetIntensity(value);
}
// The tint belongs to no animation here, so a grade or flash never overwrites what a caller sets.
void AnimatablePostProcessUtil::SetBloomTintColor(const Engine::Color& value) {
    if (_bloom) _bloom->SetTint(value);
}

} // namespace General::Animation
