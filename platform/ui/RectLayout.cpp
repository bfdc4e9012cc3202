/*
 * Turns anchors, pivot, offset and size delta into a rectangle in canvas units and caches it. Rect
 * climbs the ancestors' layouts up to the canvas and resolves back down, while ResolveIn serves a
 * caller that already holds the parent's rectangle. Both end in Resolve, which owns the cache.
 */
#include "platform/ui/RectLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Engine {

UiRect RectLayout::Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vector2 size = high - low + sizeDelta;
    // The pivot also picks the reference point within the anchors' span. In a 200 by 100 parent at
    // the origin, anchors 0, 0 to 1, 1, a centred pivot and a size delta of -20, -20 give the
    // rectangle 10, 10, 180, 80.
    const Vector2 pivotPoint{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                             low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

const UiRect& RectLayout::Resolve(const UiRect& parent) {
    if (!_dirty && parent == _parentRect) return _rect;
    _dirty = false;
    _parentRect = parent;
    const UiRect rect = Place(parent, _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta);
    // Changed inputs can still give the same rectangle; the version then stays as it was.
    if (!(rect == _rect)) {
        _rect = rect;
        ++_rectVersion;
    }
    return _rect;
}

const UiRect& RectLayout::ResolveIn(const UiRect& parent, const Canvas* canvas) {
    if (!canvas || FillsParent()) return Resolve(parent);
    return Resolve(canvas->ContentOf(parent));
}

UiRect RectLayout::ParentRect() const {
    for (const Transform* t = Object().GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject& object = t->Object();
        if (RectLayout* layout = object.GetComponent<RectLayout>()) return layout->Rect();
        if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->Rect();
    }
    return {};
}

UiRect RectLayout::Rect() {
    // The canvas's own layout is the canvas.
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Rect();
    return ResolveIn(ParentRect(), Object().GetComponentInParent<Canvas>());
}

} // namespace Engine
