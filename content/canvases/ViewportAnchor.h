#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Quillfen::Content {

// Keeps a decoration at the same place of the view whatever the window's
// shape: its position is a fraction of the view's half extents from the
// centre (-1 to 1 on each axis), and its size follows the view's shorter half
// extent, so a portrait window shows it as a landscape one does.
class ViewportAnchor : public Engine::Component {
public:
    ViewportAnchor(float viewHalfHeight, Engine::Vector2 fraction, float scale)
        : _viewHalfHeight(viewHalfHeight), _fraction(fraction), _scale(scale) {}

protected:
    void LateUpdate() override;

private:
    float _viewHalfHeight;
    Engine::Vector2 _fraction;
    float _scale;
};

} // namespace Quillfen::Content
