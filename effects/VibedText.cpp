/*
 * Ties the lower edge of a label's gradient to the accent colour, from Awake until the object is
 * destroyed.
 */
#include "effects/VibedText.h"

#include "effects/Vibe.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace Quillfen {

void VibedText::Awake() {
    _label = GetComponent<Engine::TextLabel>();
    ApplyColor(Vibe::Color());
    Vibe::OnColorChanged.Subscribe([this](Engine::Color color) { ApplyColor(color); }, this);
}

// The listener captures this, so it must not outlive the component.
void VibedText::OnDestroy() { Vibe::OnColorChanged.UnsubscribeAll(this); }

void VibedText::ApplyColor(const Engine::Color& color) {
    if (!_label) return;
    // Starting from the current gradient keeps the top corners' colours.
    Engine::CornerColors gradient = _label->Gradient();
    gradient.bottomLeft = color;
    gradient.bottomRight = color;
    _label->SetGradient(gradient);
}

} // namespace Quillfen
