/*
 * Converts between screen coordinates, target pixels and canvas units. PixelSize gives the
 * target's size, ScaleFactor derives the pixels per unit from it, and the rectangles and pointer
 * positions are all computed from those two. The scale is cached in mutable fields along with the
 * inputs it came from. Enabling the canvas registers it with the world's UiSystem, and disabling
 * removes it.
 */
#include "platform/ui/Canvas.h"

#include "platform/math/CoreMath.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // At least 1 on each axis, because ScaleFactor divides by these and takes a logarithm.
    _referenceResolution = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

Vector2 Canvas::PixelSize() const {
    if (_target == CanvasTarget::InScene) {
        // An in-scene canvas that has no UI system yet falls through to the screen's size.
        if (const UiSystem* system = _system.Get()) return system->SceneTargetSize();
    }
    const Screen& screen = World().GetScreen();
    return {static_cast<float>(std::max(screen.drawableWidth, 1)),
            static_cast<float>(std::max(screen.drawableHeight, 1))};
}

float Canvas::ScaleFactor() const {
    const Vector2 size = PixelSize();
    // _scaledMatch starts at -1, outside the 0 to 1 that the setter allows, so the first call
    // cannot mistake the initial fields for a cached result.
    if (size == _scaledSize && _referenceResolution == _scaledReference && _match == _scaledMatch) return _scale;
    const float logWidth = CoreMath::Log2(size.x / _referenceResolution.x);
    const float logHeight = CoreMath::Log2(size.y / _referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel out. A 3840x1080 target with a 1920x1080
    // reference and a match of 0.5 has logs 1 and 0, so the scale is 2^0.5, about 1.41; a plain
    // average would give 1.5.
    _scale = CoreMath::Exp2(logWidth + (logHeight - logWidth) * _match);
    _scaledSize = size;
    _scaledReference = _referenceResolution;
    _scaledMatch = _match;
    return _scale;
}

UiRect Canvas::Rect() const {
    // This call must come first: it also brings _scaledSize up to date, which the next line
    // divides.
    const float scale = ScaleFactor();
    return {0.0f, 0.0f, _scaledSize.x / scale, _scaledSize.y / scale};
}

UiRect Canvas::SafeRect() const {
    const Screen& screen = World().GetScreen();
    const SafeInsets& insets = screen.safeArea;
    const Vector2 size = PixelSize();
    const float scale = ScaleFactor();
    // Insets are in screen coordinates, so they go to pixels and then to units. With a 3000-pixel
    // target, a 1500-wide window and a scale of 2, one screen coordinate is 3000 / 1500 / 2 = 1
    // unit.
    const float unitsPerX = size.x / static_cast<float>(std::max(screen.width, 1)) / scale;
    const float unitsPerY = size.y / static_cast<float>(std::max(screen.height, 1)) / scale;
    const UiRect whole = Rect();
    const float left = std::clamp(insets.left * unitsPerX, 0.0f, whole.width);
    // Limited to what the left inset leaves over, so the width returned below cannot turn
    // negative. Bottom and top work the same way.
    const float right = std::clamp(insets.right * unitsPerX, 0.0f, whole.width - left);
    const float bottom = std::clamp(insets.bottom * unitsPerY, 0.0f, whole.height);
    const float top = std::clamp(insets.top * unitsPerY, 0.0f, whole.height - bottom);
    return {left, bottom, whole.width - left - right, whole.height - bottom - top};
}

UiRect Canvas::ContentOf(const UiRect& rect) const {
    // A little slack: a rectangle filled through a chain of layouts may be off by rounding.
    constexpr float SLACK = 0.01f;
    const UiRect whole = Rect();
    const bool coversAll = rect.x <= whole.x + SLACK && rect.y <= whole.y + SLACK &&
                           rect.Right() >= whole.Right() - SLACK && rect.Top() >= whole.Top() - SLACK;
    return coversAll ? SafeRect() : rect;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    const Screen& screen = World().GetScreen();
    const Vector2 size = PixelSize();
    const float scale = ScaleFactor();
    const float pixelX = screenPoint.x * size.x / static_cast<float>(std::max(screen.width, 1));
    const float pixelY = screenPoint.y * size.y / static_cast<float>(std::max(screen.height, 1));
    // Subtracting from the height flips the axis: the top of the screen, y = 0, becomes the
    // canvas's full height.
    return {pixelX / scale, (size.y - pixelY) / scale};
}

void Canvas::OnEnable() {
    UiSystem& system = UiSystem::Of(World());
    _system = &system;
    system.AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* system = _system.Get()) system->RemoveCanvas(this);
}

} // namespace Engine
