/*
 * Works out a button's state from its interaction flags and the focus and press passed in, then
 * tints its target image to match. The state is stored even when there is no image to tint.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace Engine {

namespace {
// The first image on the object, told by its kind rather than a type cast: the
// UI shows every button's state every frame.
UiImage* FirstImageOn(const SceneObject& object) {
    // The family check has to come before the cast: only a component of the Ui family may be
    // treated as a UiBehaviour and asked for its Kind.
    for (const auto& component : object.Components())
        if (component->Family() == ComponentFamily::Ui && component->IsAlive() &&
            static_cast<const UiBehaviour*>(component.get())->Kind() == UiKind::Image)
            return static_cast<UiImage*>(static_cast<UiBehaviour*>(component.get()));
    return nullptr;
}
} // namespace

UiImage* Button::TargetImage() const { return _targetSet ? _target.Get() : FirstImageOn(Object()); }

void Button::SetTargetImage(UiImage* image) {
    _target = image;
    // Set even for a null image, so TargetImage no longer falls back to the image on the object.
    _targetSet = true;
}

void Button::ShowState(bool highlighted, bool pressed) {
    // The order is the priority: disabled wins over pressed, and pressed over highlighted.
    _state = !IsInteractable() ? ButtonState::Disabled
             : pressed         ? ButtonState::Pressed
             : highlighted     ? ButtonState::Highlighted
                               : ButtonState::Normal;
    UiImage* image = TargetImage();
    if (!image) return;
    switch (_state) {
    case ButtonState::Normal: image->SetTint(_normalColor); break;
    case ButtonState::Highlighted: image->SetTint(_highlightedColor); break;
    case ButtonState::Pressed: image->SetTint(_pressedColor); break;
    case ButtonState::Disabled: image->SetTint(_disabledColor); break;
    }
}

} // namespace Engine
