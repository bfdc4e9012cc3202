/*
 * Truncates the height to whole pixels, hands it to the render world, then destroys its object
 * with everything on it.
 */
#include "screens/ScreenResolutionForce.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"

namespace General {

void ScreenResolutionForce::Start() {
    Engine::RenderWorld::Of(World()).SetRenderHeight(static_cast<int>(_forcedHeight));
    World().Destroy(&Object());
}

} // namespace General
