#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"
#include "player/ICharacterIndicator.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine
namespace General::Base {
class BaseIndicator;
}

namespace Quillfen {

// The threat indicators around the player's craft. When made it takes the
// whole indicator pool and attaches every arrow to the craft; every frame it
// hands free arrows to the grunts found within MAX_DISTANCE and turns them. The
// search writes into a buffer as long as there are arrows, so no more grunts
// are looked at than can be shown, and nothing is allocated per frame. It needs
// the pool registry to exist before it is made.
class CharacterIndicator : public Engine::Component, public ICharacterIndicator {
public:
    static constexpr float MAX_DISTANCE = 150.0f;
    static constexpr float INDICATOR_FADE_DURATION = 0.5f;

    // `checkingLayer` (LayerCheck): the layers searched for grunts.
    explicit CharacterIndicator(Engine::LayerMask checkingLayer = {}) : _checkingLayer(checkingLayer) {}

    // Stops the arrows for good: each lets its grunt go and goes back under its
    // pool holder. The craft calls it when the player dies; it also happens if
    // the craft is removed first, so the pool never loses its arrows.
    void Reset() override;

    // True from creation until Reset.
    bool IsAlive() const { return _isAlive; }
    const std::vector<General::Base::BaseIndicator*>& Indicators() const { return _indicators; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeIndicators();
    void SetupIndicator(General::Base::BaseIndicator& indicator);
    void AssignTargets();
    void UpdateIndicators();

    Engine::LayerMask _checkingLayer;
    std::vector<Engine::Collider*> _indicatedTargets;
    std::vector<General::Base::BaseIndicator*> _indicators;
    Engine::Transform* _transform = nullptr;
    bool _isAlive = true;
};

} // namespace Quillfen
