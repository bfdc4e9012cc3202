#pragma once

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

// One of the two on-screen sticks. Reports a direction with each axis in
// [-1, 1], zero while released. Whatever device drives the stick (touch,
// gamepad, keyboard and mouse, or a bot) writes the world's input state; the
// stick reads its own entry.
class OnScreenJoystick : public Component {
public:
    explicit OnScreenJoystick(Stick stick = Stick::Left) : _stick(stick) {}

    Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Stick Which() const { return _stick; }

private:
    Stick _stick;
};

} // namespace Engine
