#pragma once

#include "platform/ui/UiBehaviour.h"

#include <algorithm>

namespace Engine {

// Fades and switches a whole branch of the UI: its alpha multiplies with the
// groups above it; without `interactable` the buttons below are disabled;
// without `blocksPointer` nothing below is hit by the pointer or a finger
// (it lets the touch reach what lies beneath, such as the game).
class UiGroup : public UiBehaviour {
public:
    UiGroup() : UiBehaviour(UiKind::Group) {}

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

private:
    float _alpha = 1.0f;
    bool _blocksPointer = true;
    bool _interactable = true;
};

} // namespace Engine
