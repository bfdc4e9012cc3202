#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Engine {
class TextLabel;
}

namespace Quillfen {

// Gives the label on its object the accent colour along its bottom edge: the
// lower corners of its colour gradient follow every change, the upper ones
// stay as the label has them. Whether the gradient is switched on is the
// label's own setting.
class VibedText : public Engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyColor(const Engine::Color& color);

    Engine::TextLabel* _label = nullptr;
};

} // namespace Quillfen
