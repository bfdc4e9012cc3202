#pragma once

#include "core/IHittable.h"
#include "platform/math/Color.h"
#include "weapons/BaseTransformBoundBullet.h"

namespace General::Animation {
class SpriteFade;
}

namespace Quillfen {

// A grunt's shot: a transform-bound bullet leashed to the player, so it
// vanishes once it has flown too far from the craft. The craft's bullets can
// shoot it down (it answers with a sound), and a grunt body it touches takes
// the blow twice over: the ordinary hit, then area damage to every unbroken
// spike and to the body.
class BaseGruntBullet : public General::Base::BaseTransformBoundBullet, public General::Interface::IHittable {
public:
    explicit BaseGruntBullet(const General::Base::BaseTransformBoundBulletSettings& settings = {})
        : BaseTransformBoundBullet(settings) {}

    // The first sprite fade on the bullet or its children: the bullet's colour.
    General::Animation::SpriteFade* SpriteFade() const { return _spriteFade; }
    // The start colour of the death effect, when there is one.
    void SetDeathFXColor(const Engine::Color& color);

    // Something shot this bullet: the hit sound, and the bullet dies.
    void OnGotHit(Engine::Collider* hitter) override;

protected:
    void CacheReferences() override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

private:
    bool IsTouchingLiveBullet(const Engine::Contact& contact) const;

    General::Animation::SpriteFade* _spriteFade = nullptr;
    Engine::ParticleEffect* _deathFXMainModule = nullptr;
};

} // namespace Quillfen
