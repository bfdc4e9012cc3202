/*
 * Turns the pointer's screen position into a world point through the main camera, which it caches
 * between calls.
 */
#include "player/MouseUtil.h"

#include "platform/render/Camera.h"
#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

Engine::Ref<MouseUtil> MouseUtil::_instance;

void MouseUtil::Awake() {
    Engine::ClaimPersistentInstance(_instance, *this);
}

Engine::Vector3 MouseUtil::mouseWorldPosition() {
    if (!_mainCamera) _mainCamera = Engine::Camera::Main();
    const Engine::Vector2 pointer = World().Input().pointer;
    Engine::Camera* camera = _mainCamera.Get();
    // With no main camera the raw screen position comes back, not a world one.
    if (!camera) return {pointer.x, pointer.y, 0.0f};
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
}
