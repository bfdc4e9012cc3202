/*
 * Tracks the enabled cameras and converts points between screen pixels and world units. OnEnable
 * and OnDisable maintain the list that Main searches in the order of enabling. Both conversions
 * use the ratio of half the screen height to ViewHalfHeight on both axes, so they undo each other
 * while camera and screen stay the same.
 */
#include "platform/render/Camera.h"

#include "platform/math/MathOps.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main() {
    for (const Ref<Camera>& ref : EnabledCameras())
        if (Camera* camera = ref.Get(); camera && camera->_isMain && camera->IsActiveAndEnabled())
            return camera;
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !ref; });
    cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& ref) { return !ref || ref.Get() == this; });
}

float Camera::ViewHalfHeight() const {
    // With a minimum half width of 10 and an aspect of 0.5, a half height of 20 is needed, which
    // wins over a size of 10.
    return std::max(_orthographicSize, _minimumHalfWidth / World().GetScreen().Aspect());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 size{static_cast<float>(World().GetScreen().width),
                       static_cast<float>(World().GetScreen().height)};
    // The floor avoids a division by zero when the screen has no height.
    const float halfHeight = std::max(1.0f, size.y * 0.5f);
    const float viewHalfHeight = ViewHalfHeight();
    // On an 800 by 600 screen with a view half height of 10, pixel (400, 0) gives the offset (0,
    // 10).
    const Vector2 offset{(screen.x - size.x * 0.5f) / halfHeight * viewHalfHeight,
                         (size.y * 0.5f - screen.y) / halfHeight * viewHalfHeight};
    const Transform& t = GetTransform();
    const Vector2 world = t.Position() + Rotate(offset, t.Angle());
    return {world.x, world.y, screen.z};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    const Vector2 size{static_cast<float>(World().GetScreen().width),
                       static_cast<float>(World().GetScreen().height)};
    const float halfHeight = std::max(1.0f, size.y * 0.5f);
    const Transform& t = GetTransform();
    const Vector2 offset = Rotate(world - t.Position(), -t.Angle());
    const float viewHalfHeight = ViewHalfHeight();
    return {size.x * 0.5f + offset.x / viewHalfHeight * halfHeight,
            size.y * 0.5f - offset.y / viewHalfHeight * halfHeight};
}

} // namespace Engine
