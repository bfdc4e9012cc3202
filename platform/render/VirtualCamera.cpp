/*
 * Supplies the virtual camera's unshaken pose, advances its noise once per late update, and lists
 * the camera in its world's RenderWorld while enabled. The body is looked up on each pose query,
 * so one that is disabled or added later is taken into account at once.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Engine {

Vector2 VirtualCamera::Position() const {
    // A camera riding on a moving body follows its drawn pose, not its stepped one.
    if (const PhysicsBody* body = GetComponent<PhysicsBody>(); body && body->IsActiveAndEnabled())
        return body->RenderPosition();
    return GetTransform().Position();
}

float VirtualCamera::Angle() const {
    if (const PhysicsBody* body = GetComponent<PhysicsBody>(); body && body->IsActiveAndEnabled())
        return body->RenderRotation();
    return GetTransform().Angle();
}

void VirtualCamera::LateUpdate() {
    _noise.Advance(_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void VirtualCamera::OnEnable() { RenderWorld::Of(World()).Add(*this); }

void VirtualCamera::OnDisable() { RenderWorld::Of(World()).Remove(*this); }

} // namespace Engine
