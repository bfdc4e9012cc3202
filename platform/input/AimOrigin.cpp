/*
 * Projects the object's position through the main camera into the input state, where DeviceInput's
 * mouse aim picks it up.
 */
#include "platform/input/AimOrigin.h"

#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace Engine {

void AimOrigin::LateUpdate() {
    const Camera* camera = Camera::Main();
    // Without a main camera the last stored origin stays in use.
    if (!camera) return;
    World().Input().SetAimOrigin(camera->WorldToScreenPoint(GetTransform().Position()));
}

void AimOrigin::OnDisable() { World().Input().ClearAimOrigin(); }

} // namespace Engine
