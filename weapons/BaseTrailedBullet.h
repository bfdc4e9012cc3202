#pragma once

#include "weapons/BaseBullet.h"

namespace Engine {
class Gradient;
class TrailRenderer;
} // namespace Engine

namespace General::Base {

struct BaseTrailedBulletSettings {
    BaseBulletSettings bullet;
};

// A bullet with a trail among its children. The trail is emptied whenever the
// bullet is born or dies, so it never streaks from the last death point to the
// next spawn point; it shows only while the bullet is alive.
class BaseTrailedBullet : public BaseBullet {
public:
    explicit BaseTrailedBullet(const BaseTrailedBulletSettings& settings = {})
        : BaseBullet(settings.bullet) {}

    bool IsAlive() const override;

    void SetTrailColor(const Engine::Gradient& gradient);
    // Trail length in seconds.
    void SetTrailDuration(float seconds);

    Engine::TrailRenderer* Trail() const { return _trail; }

protected:
    void SetIsAlive(bool value) override;
    virtual void EnableTrail(bool value);

private:
    Engine::TrailRenderer* FindTrail();

    Engine::TrailRenderer* _trail = nullptr;
};

} // namespace General::Base
