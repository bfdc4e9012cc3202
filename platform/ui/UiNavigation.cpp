/*
 * Chooses where a directional step takes the button focus, and turns left-stick readings into such
 * steps. Choose keeps no state, while StickStep remembers both axes between calls because each
 * call brings the value of one axis.
 */
#include "platform/ui/UiNavigation.h"

#include <cmath>
#include <limits>

namespace Engine {

Button* UiNavigation::Choose(const Button* from, Vector2 direction,
                             const std::vector<Candidate>& candidates) {
    const Candidate* origin = nullptr;
    for (const Candidate& c : candidates)
        if (c.button == from) origin = &c;
    if (!origin) return candidates.empty() ? nullptr : candidates.front().button;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        if (c.button == from) continue;
        const Vector2 offset = c.center - origin->center;
        const float along = Dot(offset, direction);
        if (along <= 0.5f) continue;
        const float across = Cross(direction, offset);
        // Squared distance with the sideways part doubled, for a direction of length 1: a button
        // 100 ahead scores 10000, while one 60 ahead and 50 aside scores 3600 + 10000 and loses.
        const float score = along * along + 4.0f * across * across;
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    return best;
}

Vector2 UiNavigation::StickStep(PadAxis axis, float value) {
    if (axis == PadAxis::LeftX)
        _stick.x = value;
    else if (axis == PadAxis::LeftY)
        _stick.y = value;
    else
        return {};
    constexpr float PUSHED = 0.5f, RELEASED = 0.25f;
    // Both axes must drop under 0.25 before another step is given, so a stick wavering around 0.5
    // gives one step, not many.
    if (!_stickArmed) {
        if (std::fabs(_stick.x) < RELEASED && std::fabs(_stick.y) < RELEASED) _stickArmed = true;
        return {};
    }
    if (std::fabs(_stick.x) < PUSHED && std::fabs(_stick.y) < PUSHED) return {};
    _stickArmed = false;
    // The device's y is down, as the pixels are.
    if (std::fabs(_stick.x) >= std::fabs(_stick.y)) return {_stick.x > 0.0f ? 1.0f : -1.0f, 0.0f};
    return {0.0f, _stick.y > 0.0f ? 1.0f : -1.0f};
}

} // namespace Engine
