#pragma once

#include "platform/physics/LayerMask.h"
#include "weapons/BaseTransformBoundGun.h"

namespace Engine {
class LineRenderer;
}

namespace General::Base {

struct BaseAimableGunSettings {
    BaseGunSettings gun;
    // Aim
    Engine::Transform* aimPoint = nullptr; // the laser's start; none: the gun's own transform
    const Engine::ObjectTemplate* aimLaserTemplate = nullptr; // a line at its root; required
    float maxAimDistance = 10.0f;
    Engine::LayerMask aimableLayers = Engine::LayerMask::Everything();
};

// A gun with an aim laser: a line from the aim point along its up direction to
// the first collider on the aimable layers, or to the laser's reach.
class BaseAimableGun : public BaseTransformBoundGun {
public:
    explicit BaseAimableGun(const BaseAimableGunSettings& settings = {});

    // Shows or hides the laser line (it starts hidden).
    void ShowAimLaser(bool value);
    bool IsAimLaserShowing() const { return _isAimLaserShowing; }

    Engine::LineRenderer* AimLaser() const { return _aimLaser; }

protected:
    void Initialize() override;
    virtual void Update() override;
    // Where the laser ends: the first hit along the aim, or the aim point + up x reach.
    Engine::Vector2 TargetPosition() const;

private:
    Engine::Transform* _aimPoint;
    const Engine::ObjectTemplate* _aimLaserTemplate;
    float _maxAimDistance;
    Engine::LayerMask _aimableLayers;

    Engine::LineRenderer* _aimLaser = nullptr;
    bool _isAimLaserShowing = false;
};

} // namespace General::Base
