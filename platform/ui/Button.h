#pragma once

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class UiImage;

enum class ButtonState : uint8_t {
    Normal,
    Highlighted, // focused: where Enter, Space or a gamepad's A would press (the pointer moves the focus)
    Pressed,
    Disabled,
};

// A clickable element. It is hit through the images and labels on its object
// and below it (a hit on its caption is a hit on the button). It clicks when
// the mouse's left button or a finger goes down and comes up on it, or when
// Enter, Space or a gamepad's A is pressed while it has focus. Its state tints
// its target image (the image on its object unless another is set).
//
// Only the focused button is highlighted: the pointer moving onto a button
// and a finger landing on one move the focus there, so the one button that
// looks selected is the one every device would press.
class Button : public UiBehaviour {
public:
    Button() : UiBehaviour(UiKind::Button) {}

    Event<> OnClick;
    // Left and Right (arrows, D-pad, left stick) on the focused button step
    // its value when anyone listens here (-1 left, +1 right), instead of
    // moving the focus sideways.
    Event<int> OnStep;

    // A button that is a part of a larger one (the step buttons of a settings
    // row): the pointer on it focuses its owner, keys and gamepads never stop
    // on it, and it lights up only while pressed.
    Button* FocusOwner() const { return _focusOwner.Get(); }
    void SetFocusOwner(Button* owner) {
        _focusOwner = owner;
        _hasOwner = owner != nullptr;
    }
    bool IsPart() const { return _hasOwner; }
    // Where the focus goes when the pointer or a finger comes onto this button.
    Button* FocusTarget() { return _hasOwner ? _focusOwner.Get() : this; }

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
    // How many times any button has been switched on (made, enabled, or its
    // object activated): the UI system's cue that a hidden part may hold a new one.
    static uint64_t SwitchedOnCount() { return _switchedOnCount; }
    void ShowState(bool highlighted, bool pressed);

protected:
    void OnEnable() override { ++_switchedOnCount; }

private:
    static inline uint64_t _switchedOnCount = 0;
    Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<UiImage> _target;
    Ref<Button> _focusOwner;
    bool _targetSet = false;
    bool _hasOwner = false;
    bool _interactable = true;
    bool _groupInteractable = true;
    ButtonState _state = ButtonState::Normal;
};

} // namespace Engine
