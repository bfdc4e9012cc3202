#pragma once

#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Engine {

class Canvas;
class RectLayout;
class UiGroup;

// Draws one touch stick where the player's finger holds it: a base ring at the
// spot the finger landed and a knob that follows the finger, hidden while no
// finger is on that half of the screen. It sits on a full-screen element of a
// canvas and makes its two images as children.
class FloatingStickView : public Component {
public:
    FloatingStickView(Stick stick, Sprite base, Sprite knob)
        : _stick(stick), _baseSprite(base), _knobSprite(knob) {}

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectLayout* MakeImage(const char* name, Sprite sprite, Color color);

    Stick _stick;
    Sprite _baseSprite;
    Sprite _knobSprite;
    Canvas* _canvas = nullptr;
    UiGroup* _group = nullptr;
    RectLayout* _base = nullptr;
    RectLayout* _knob = nullptr;
};

} // namespace Engine
