/*
 * Glides an outline's thickness by feeding a lerper's progress into SetThickness from Update until
 * the lerper reports its end.
 */
#include "effects/AnimatedOutline.h"

#include <algorithm>

namespace General::Shader {

void AnimatedOutline::AnimateTo(float thickness, float duration) {
    if (!_thicknessLerper) _thicknessLerper.emplace();
    // Taken from the last written thickness, so a call during a glide goes on from there without a
    // jump.
    _thicknessBeforeLerp = Thickness();
    _thicknessAfterLerp = thickness;
    _thicknessLerper->LerpFor(
        duration, [this](float t) { OnLerpThickness(t); }, 0.0f);
    _isAnimating = true;
}

void AnimatedOutline::Update() {
    if (!_isAnimating) return;
    if (_thicknessLerper->OnUpdate()) _isAnimating = false;
}

void AnimatedOutline::OnLerpThickness(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    SetThickness(_thicknessBeforeLerp + (_thicknessAfterLerp - _thicknessBeforeLerp) * t);
}

} // namespace General::Shader
