#pragma once

#include <optional>

namespace Engine {
class Runtime;
}

namespace Quillfen::App {

// Where a button of the active scene is drawn, in the window's screen
// coordinates (y down, the top-left corner at x, y): the place a finger or
// the mouse has to land on to press it. None when no button of that name is
// shown and can be pressed (a fading screen takes no presses).
struct ScreenBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

std::optional<ScreenBox> ButtonOnScreen(Engine::Runtime& world, const char* name);

} // namespace Quillfen::App
