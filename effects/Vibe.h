#pragma once

#include "platform/events/Event.h"
#include "platform/math/Color.h"

namespace Quillfen {

// The game's one accent colour, which slowly cycles through every hue. The
// menu's title, the high-score board and chosen particle effects follow it.
class Vibe {
public:
    // Transparent black until the first SetColor.
    static Engine::Color Color() { return _color; }
    // Stores the colour, then tells every listener, in the order they subscribed.
    static void SetColor(const Engine::Color& color);

    static inline Engine::Event<Engine::Color> OnColorChanged;

private:
    static inline Engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Quillfen
