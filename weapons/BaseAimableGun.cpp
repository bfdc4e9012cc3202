/*
 * Gives a gun a laser line that is redrawn on each Update while it is showing. Initialize settles
 * the aim point and makes the line from its template; Update then sets the two ends, asking
 * TargetPosition for the far one. Without a line the gun logs an error and goes on, and the laser
 * methods leave the drawing out.
 */
#include "weapons/BaseAimableGun.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace General::Base {

BaseAimableGun::BaseAimableGun(const BaseAimableGunSettings& settings)
    : BaseTransformBoundGun(settings.gun), _aimPoint(settings.aimPoint),
      _aimLaserTemplate(settings.aimLaserTemplate), _maxAimDistance(settings.maxAimDistance),
      _aimableLayers(settings.aimableLayers) {}

void BaseAimableGun::Initialize() {
    BaseTransformBoundGun::Initialize();
    // Update and TargetPosition use the aim point without a null check, so it has to be set here.
    if (!_aimPoint) _aimPoint = &OwnTransform();
    if (_aimLaserTemplate && _aimLaserTemplate->IsSet()) {
        Engine::SceneObject* laser = World().Instantiate(*_aimLaserTemplate, &OwnTransform());
        _aimLaser = laser->GetComponentInChildren<Engine::LineRenderer>(true);
    }
    if (!_aimLaser) {
        Engine::Log::Error("BaseAimableGun: aim laser template not provided.");
        return;
    }
    _aimLaser->SetUseWorldSpace(true); // its ends are world positions
    _aimLaser->SetPositionCount(2);
    // ShowAimLaser may have been called before the line existed; its choice is applied now.
    _aimLaser->SetEnabled(_isAimLaserShowing);
}

void BaseAimableGun::ShowAimLaser(bool value) {
    if (_aimLaser) _aimLaser->SetEnabled(value);
    // Kept even when there is no line, so IsAimLaserShowing reports what was asked for.
    _isAimLaserShowing = value;
}

void BaseAimableGun::Update() {
    if (!_isAimLaserShowing || !_aimLaser) return;
    _aimLaser->SetPosition(0, _aimPoint->Position());
    _aimLaser->SetPosition(1, TargetPosition());
}

// From (0, 0) with up (0, 1) and a reach of 10, a ray that hits nothing ends at (0, 10).
Engine::Vector2 BaseAimableGun::TargetPosition() const {
    const Engine::Vector2 origin = _aimPoint->Position();
    const Engine::Vector2 direction = _aimPoint->Up();
    if (const auto hit = World().Physics().Raycast(origin, direction, _maxAimDistance, _aimableLayers))
        return hit->point;
    return origin + direction * _maxAimDistance;
}

} // namespace General::Base
