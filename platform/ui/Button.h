#pragma once

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class UiImage;

enum class ButtonState : uint8_t {
    Normal,
    Highlighted, // under the pointer, or focused by keys or a gamepad
    Pressed,
    Disabled,
};

// A clickable element. It is hit through the images and labels on its object
// and below it (a hit on its caption is a hit on the button). It clicks when
// the mouse's left button or a finger goes down and comes up on it, or when
// Enter, Space or a gamepad's A is pressed while it has focus. Its state tints
// its target image (the image on its object unless another is set).
class Button : public UiBehaviour {
public:
    Button() : UiBehaviour(UiKind::Button) {}

    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, and not inside a UI group that switched interaction off.
    bool IsInteractable() const { return _interactable && _groupInteractable && IsActiveAndEnabled(); }

    Color NormalColor() const { return _normalColor; }
    void SetNormalColor(Color color) { _normalColor = color; }
    Color HighlightedColor() const { return _highlightedColor; }
    void SetHighlightedColor(Color color) { _highlightedColor = color; }
    Color PressedColor() const { return _pressedColor; }
    void SetPressedColor(Color color) { _pressedColor = color; }
    Color DisabledColor() const { return _disabledColor; }
    void SetDisabledColor(Color color) { _disabledColor = color; }

    UiImage* TargetImage() const;
    void SetTargetImage(UiImage* image);

    ButtonState State() const { return _state; }

    // The UI system's per-frame word on this button.
    void SetGroupInteractable(bool interactable) { _groupInteractable = interactable; }
    void ShowState(bool highlighted, bool pressed);

private:
    Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<UiImage> _target;
    bool _targetSet = false;
    bool _interactable = true;
    bool _groupInteractable = true;
    ButtonState _state = ButtonState::Normal;
};

} // namespace Engine
