/*
 * Shows the state of one touch stick from the input system as two images. Awake finds the canvas
 * above and builds a group, a base and a knob. LateUpdate then reads the stick each frame,
 * converts its screen positions to canvas units and moves and sizes the images, or hides them
 * through the group's alpha.
 */
#include "platform/ui/FloatingStickView.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"

namespace Engine {

namespace {
// The knob is this share of the base's size.
constexpr float KNOB_SCALE = 0.45f;
} // namespace

RectLayout* FloatingStickView::MakeImage(const char* name, Sprite sprite, Color color) {
    SceneObject* object = World().CreateObject(name, &GetTransform());
    auto* layout = object->AddComponent<RectLayout>();
    // Both anchors sit at the lower-left corner and the pivot in the middle, so an anchored
    // position is the image's centre measured from that corner, and the size delta is its whole
    // size.
    layout->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout->SetPivot({0.5f, 0.5f});
    auto* image = object->AddComponent<UiImage>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return layout;
}

void FloatingStickView::Awake() {
    _canvas = Object().GetComponentInParent<Canvas>();
    _group = Object().AddComponent<UiGroup>();
    _group->SetBlocksPointer(false); // the fingers are for the game
    _group->SetAlpha(0.0f);
    _base = MakeImage("Base", _baseSprite, {0.55f, 0.85f, 1.0f, 0.55f});
    _knob = MakeImage("Knob", _knobSprite, {0.75f, 0.95f, 1.0f, 0.9f});
}

void FloatingStickView::LateUpdate() {
    const FloatingStick& stick = World().Input().touchSticks[static_cast<int>(_stick)];
    _group->SetAlpha(stick.visible ? 1.0f : 0.0f);
    // Without a canvas above there is nothing to convert positions with, so the images stay as
    // they were.
    if (!stick.visible || !_canvas) return;
    const Vector2 origin = _canvas->ScreenToCanvas(stick.origin);
    // The radius is in screen coordinates, so a point on the rim is converted as well and the
    // distance measured in canvas units. If it comes to 100 units, the base is 200 wide and the
    // knob 90.
    const Vector2 edge = _canvas->ScreenToCanvas(stick.origin + Vector2{stick.radius, 0.0f});
    const float diameter = 2.0f * (edge - origin).Magnitude();
    // The images are placed from the corner of this view's content, which the
    // safe area may move off the canvas's.
    RectLayout* own = GetComponent<RectLayout>();
    const UiRect content = _canvas->ContentOf(own ? own->Rect() : _canvas->Rect());
    const Vector2 corner{content.x, content.y};
    // ScreenToCanvas measures from the canvas's corner and the images from the content's, so the
    // difference is taken off. Without it a safe-area inset would shift the stick away from the
    // finger.
    _base->SetAnchoredPosition(origin - corner);
    _base->SetSizeDelta({diameter, diameter});
    _knob->SetAnchoredPosition(_canvas->ScreenToCanvas(stick.knob) - corner);
    _knob->SetSizeDelta({diameter * KNOB_SCALE, diameter * KNOB_SCALE});
}

} // namespace Engine
