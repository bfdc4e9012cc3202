/*
 * Ties the trail to the bullet's life state: the base class takes the new state first, then the
 * trail is cleared and switched to match. The trail is looked up on first use and kept, and a
 * bullet without one skips the trail work.
 */
#include "weapons/BaseTrailedBullet.h"

#include "platform/math/Gradient.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace General::Base {

bool BaseTrailedBullet::IsAlive() const { return BaseBullet::IsAlive(); }

void BaseTrailedBullet::SetIsAlive(bool value) {
    BaseBullet::SetIsAlive(value);
    EnableTrail(value);
}

void BaseTrailedBullet::EnableTrail(bool value) {
    Engine::TrailRenderer* trail = FindTrail();
    if (!trail) return;
    trail->Clear();
    trail->SetEnabled(value);
}

void BaseTrailedBullet::SetTrailColor(const Engine::Gradient& gradient) {
    if (Engine::TrailRenderer* trail = FindTrail()) trail->SetColorGradient(gradient);
}

void BaseTrailedBullet::SetTrailDuration(float seconds) {
    if (Engine::TrailRenderer* trail = FindTrail()) trail->SetTime(seconds);
}

Engine::TrailRenderer* BaseTrailedBullet::FindTrail() {
    // A failed search is not remembered, so the next call searches again.
    if (!_trail) _trail = Object().GetComponentInChildren<Engine::TrailRenderer>(true);
    return _trail;
}

} // namespace General::Base
