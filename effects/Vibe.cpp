/*
 * Stores the accent colour before raising the event, so listeners that read Color() get the new
 * one.
 */
#include "effects/Vibe.h"

namespace Quillfen {

void Vibe::SetColor(const Engine::Color& color) {
    _color = color;
    if (OnColorChanged.HasListeners()) OnColorChanged.Raise(color);
}

} // namespace Quillfen
