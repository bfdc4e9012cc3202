#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class UiSystem;

// Where a canvas is drawn: over the post-processed picture, or into the scene
// before post-processing (so bloom and colour grading reach it).
enum class CanvasTarget : uint8_t {
    Overlay,
    InScene,
};

// The root of a UI tree. Its rectangle is the whole render target, measured in
// canvas units: the target's pixels divided by a scale that makes the
// reference resolution fill the target, matched to its width, its height or
// (logarithmically) in between. So a layout made for 1920x1080 keeps its
// proportions on any window, and stays sharp on HiDPI screens, where the
// target has more pixels than the window has screen coordinates.
class Canvas : public UiBehaviour {
public:
    Canvas() : UiBehaviour(UiKind::Canvas) {}

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 scales with the width, 1 with the height.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // Canvases with a higher order are drawn later, over the others, and are hit first.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    CanvasTarget Target() const { return _target; }
    void SetTarget(CanvasTarget target) { _target = target; }

    // Size of the render target this canvas draws into, in pixels.
    Vector2 PixelSize() const;
    // Pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in canvas units: from (0, 0) to the target size over the scale.
    UiRect Rect() const;
    // The part of Rect() inside the screen's safe area.
    UiRect SafeRect() const;
    // Where the children of an element of `rect` are placed: inside the safe
    // area when the element covers the whole canvas (so a backdrop reaches
    // under a notch while the panel on it stays clear of it), else `rect`.
    UiRect ContentOf(const UiRect& rect) const;
    // A pointer or touch position (screen coordinates, y down) in canvas units (y up).
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
    // The scale last worked out and what it came from: every layout below asks for it.
    mutable Vector2 _scaledSize{};
    mutable Vector2 _scaledReference{};
    mutable float _scaledMatch = -1.0f;
    mutable float _scale = 1.0f;
    int _sortOrder = 0;
    CanvasTarget _target = CanvasTarget::Overlay;
    Ref<UiSystem> _system;
};

} // namespace Engine
