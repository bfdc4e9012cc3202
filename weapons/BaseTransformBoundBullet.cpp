/*
 * After the base bullet's physics step, measures how far the bullet is from its central transform
 * and switches it off at the limit. The centre is held through a reference to its scene object,
 * and the distance is compared as a square that Initialize prepares.
 */
#include "weapons/BaseTransformBoundBullet.h"

#include "movement/TopDownMovement.h"
#include "platform/scene/SceneObject.h"

namespace General::Base {

BaseTransformBoundBullet::BaseTransformBoundBullet(const BaseTransformBoundBulletSettings& settings)
    : BaseTrailedBullet(settings.trailed),
      _maxAllowedDistanceFromTransform(settings.maxAllowedDistanceFromTransform) {
    SetCentralTransform(settings.centralTransform);
}

Engine::Transform* BaseTransformBoundBullet::CentralTransform() const {
    Engine::SceneObject* central = _centralTransform.Get();
    return central ? &central->GetTransform() : nullptr;
}

void BaseTransformBoundBullet::SetCentralTransform(Engine::Transform* transform) {
    _centralTransform = transform ? &transform->Object() : nullptr;
}

// A pooled bullet is switched off before it ever runs, so this comes after its first spawn.
void BaseTransformBoundBullet::Start() { Initialize(); }

void BaseTransformBoundBullet::Initialize() {
    BaseTrailedBullet::Initialize();
    // Until this runs the field is 0, a limit met even by a bullet at the centre.
    _maxAllowedDistanceFromTransformSquared =
        _maxAllowedDistanceFromTransform * _maxAllowedDistanceFromTransform;
}

void BaseTransformBoundBullet::FixedUpdate() {
    BaseTrailedBullet::FixedUpdate();
    // The base step may have just ended the bullet, and a dying one is left to finish.
    if (!IsAlive() || IsDying()) return;
    const Engine::Transform* central = CentralTransform();
    if (!central) return;
    const Engine::Vector2 position = Movement() ? Movement()->Position() : OwnTransform().Position();
    // With a limit of 20, an offset of (12, 16) gives 144 + 256 = 400 and is already out.
    if ((position - central->Position()).SqrMagnitude() >= _maxAllowedDistanceFromTransformSquared) {
        SetIsAlive(false);
        SetIsVisible(false);
        SetIsInteractable(false);
    }
}

} // namespace General::Base
