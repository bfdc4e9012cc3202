#pragma once

#include "core/Lerper.h"
#include "effects/Outline.h"

#include <optional>

namespace General::Shader {

// An outline whose thickness can glide to a new value over a time.
class AnimatedOutline : public Outline {
public:
    // From the thickness last written to `thickness` over `duration` scaled
    // seconds; a new call restarts from wherever the outline is now.
    void AnimateTo(float thickness, float duration);
    bool IsAnimating() const { return _isAnimating; }

protected:
    void Update() override;

private:
    void OnLerpThickness(float t);

    std::optional<General::Animation::Lerper> _thicknessLerper;
    float _thicknessBeforeLerp = 0.0f;
    float _thicknessAfterLerp = 0.0f;
    bool _isAnimating = false;
};

} // namespace General::Shader
