#pragma once

#include "platform/events/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Engine {

// Which button keys and gamepads act on, and the one button shown selected.
// Arrows, the D-pad and the left stick move the focus to the nearest button
// in that direction (measured between centres in render-target pixels,
// off-axis distance counting double; sideways on a button that steps a value,
// they step it instead); Escape and a gamepad's B raise OnBack for the screen
// to go back.
class UiNavigation {
public:
    struct Candidate {
        Button* button = nullptr;
        Vector2 center; // pixels, y down
    };

    Event<> OnBack;

    Button* Focused() const { return _focused.Get(); }
    void SetFocus(Button* button) { _focused = button; }

    // The candidate nearest in `direction` (pixels, y down) from `from`; when
    // `from` is not among them, the first; null when nothing lies that way.
    static Button* Choose(const Button* from, Vector2 direction, const std::vector<Candidate>& candidates);

    // Reads the left stick like a D-pad: a direction once each time the stick
    // is pushed past half way, none until it has come back near the middle.
    Vector2 StickStep(PadAxis axis, float value);

private:
    Ref<Button> _focused;
    Vector2 _stick;
    bool _stickArmed = true;
};

} // namespace Engine
