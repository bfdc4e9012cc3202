#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

#include <cstdint>

namespace Engine {

class Canvas;

// A UI element's rectangle, placed in its parent's rectangle (the nearest
// ancestor with a layout, or the canvas). Anchors are fractions of the parent
// (0, 0 bottom left; 1, 1 top right): equal anchors pin a point, different
// ones stretch with the parent. The pivot (fractions of the element's own
// size) is the point placed `anchoredPosition` away from the anchors'
// reference point; `sizeDelta` is the size beyond the anchors' span.
//
// The rectangle is computed on demand and kept until a property changes or
// the parent's rectangle does (a resized window, an animated parent).
class RectLayout : public UiBehaviour {
public:
    RectLayout() : UiBehaviour(UiKind::Layout) {}

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { Change(_sizeDelta, size); }

    // Anchored to the parent's corners with no offset: exactly the parent's
    // rectangle, and so the one kind of element that reaches past the safe
    // area when its parent does (a backdrop under a notch).
    bool FillsParent() const {
        return _anchorMin == Vector2{0.0f, 0.0f} && _anchorMax == Vector2{1.0f, 1.0f} &&
               _sizeDelta == Vector2{} && _anchoredPosition == Vector2{};
    }
    // Where this element is placed in a parent of `parent`: the parent's
    // content (see Canvas::ContentOf), or the whole parent when filling it.
    const UiRect& ResolveIn(const UiRect& parent, const Canvas* canvas);

    // In canvas units, y up.
    UiRect Rect();
    // Bumped each time the computed rectangle changes.
    uint32_t RectVersion() const { return _rectVersion; }

    // The rectangle inside `parent`, recomputed only when needed.
    const UiRect& Resolve(const UiRect& parent);
    static UiRect Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);

private:
    void Change(Vector2& field, Vector2 value) {
        if (field == value) return;
        field = value;
        _dirty = true;
    }
    UiRect ParentRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    UiRect _rect;
    UiRect _parentRect;
    uint32_t _rectVersion = 0;
    bool _dirty = true;
};

} // namespace Engine
