#pragma once

#include "core/Lerper.h"
#include "weapons/BaseTransformBoundGun.h"

namespace General::Base {

struct BaseAnimatableGunSettings {
    BaseGunSettings gun;
    // Pivots; none: the gun's own transform.
    Engine::Transform* scalePivot = nullptr;
    Engine::Transform* rotationPivot = nullptr;
};

// The craft's gun: it grows, shrinks and turns to a layout over a time, on
// scaled time, one physics step at a time. The end of a scale animation makes
// the gun active if it was marked as activating and inactive otherwise.
class BaseAnimatableGun : public BaseTransformBoundGun {
public:
    explicit BaseAnimatableGun(const BaseAnimatableGunSettings& settings = {});

    // From the scale pivot's local scale now to `scale` over `duration` seconds.
    void ScaleTo(Engine::Vector2 scale, float duration);
    // From the rotation pivot's local angle now (read in [0, 360)) to `angle`
    // degrees over `duration` seconds, straight between the two numbers.
    void RotateTo(float angle, float duration);
    // Freezes both animations where they are; IsActive stays as it is.
    void StopOngoingAnimation();

    bool IsAnimatingScale() const { return _isAnimatingScale; }
    bool IsAnimatingRotation() const { return _isAnimatingRotation; }
    bool IsAnimating() const { return _isAnimatingScale || _isAnimatingRotation; }
    // Whether the gun is to be active when its current scale animation ends.
    bool IsActivating() const { return _isActivating; }
    void SetIsActivating(bool value) { _isActivating = value; }

    Engine::Transform* ScalePivot() const { return _scalePivot; }
    Engine::Transform* RotationPivot() const { return _rotationPivot; }

protected:
    void Initialize() override;
    void FixedUpdate() override;

private:
    void OnScaleLerp(float t);
    void OnRotationLerp(float t);
    void KeepMuzzleFlashOnFirePoint();

    Engine::Transform* _scalePivot;
    Engine::Transform* _rotationPivot;
    General::Animation::Lerper _scaleLerper;
    General::Animation::Lerper _rotationLerper;
    General::Animation::Lerper::Callback _scaleStep;
    General::Animation::Lerper::Callback _rotationStep;
    float _angleBeforeRotation = 0.0f;
    float _angleAfterRotation = 0.0f;
    Engine::Vector2 _scaleBefore;
    Engine::Vector2 _scaleAfter;
    bool _isAnimatingScale = false;
    bool _isAnimatingRotation = false;
    bool _isActivating = false;
};

} // namespace General::Base
