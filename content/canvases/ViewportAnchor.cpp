/*
 * Places an object every frame at a fraction of the view's half width and half height, and shrinks
 * it when the window is narrower than it is tall.
 */
#include "content/canvases/ViewportAnchor.h"

#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Quillfen::Content {

void ViewportAnchor::LateUpdate() {
    const float halfWidth = _viewHalfHeight * World().GetScreen().Aspect();
    // At an aspect of 0.5 this is 0.5; at 1 or wider it stays 1.
    const float shorter = std::min(halfWidth, _viewHalfHeight) / _viewHalfHeight;
    GetTransform().SetLocalPosition({_fraction.x * halfWidth, _fraction.y * _viewHalfHeight});
    GetTransform().SetLocalScale({_scale * shorter, _scale * shorter});
}

} // namespace Quillfen::Content
