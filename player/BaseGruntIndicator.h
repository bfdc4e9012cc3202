#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "player/BaseIndicator.h"

namespace Quillfen {

class IIndicatorTarget;

struct BaseGruntIndicatorSettings {
    General::Base::BaseIndicatorSettings indicator;
    // DistanceBased: the transform that would stretch with the distance to the grunt.
    Engine::Transform* scalePivot = nullptr;
};

// An arrow that follows one grunt: it takes the grunt's body colour and fades
// in, and lets go (fading out) as soon as the grunt starts dying or is gone.
// A target without a grunt body is let go in the same update that gave it, so
// its arrow never shows.
class BaseGruntIndicator : public General::Base::BaseIndicator {
public:
    explicit BaseGruntIndicator(BaseGruntIndicatorSettings settings = {});

    // Giving a target to a free arrow follows it; none lets the followed one go;
    // anything else (a target for a busy arrow, none for a free one) changes nothing.
    void SetTarget(Engine::Transform* target) override;
    // Points at the target, then lets it go if its grunt is no longer a threat.
    void OnUpdate() override;

    bool IsFollowing() const { return _isFollowing; }
    float MaxDistanceSquared() const { return _maxDistanceSquared; }
    void SetMaxDistanceSquared(float value) { _maxDistanceSquared = value; }
    // The colour last given to the sprite, with alpha 0.
    Engine::Color TempColor() const { return _tempColor; }
    // Stretches the scale pivot with the distance to the target: from (1, 1)
    // beside the pivot to (0.75, 2.5) at the search radius and beyond. Nothing
    // while the radius is unset.
    void ScaleWithDistance();

private:
    void Follow(Engine::Transform* target);
    void LetGo();
    bool IsTargetAThreat() const;

    Engine::Transform* _scalePivot;
    Engine::Color _tempColor{1.0f, 1.0f, 1.0f, 0.0f};
    float _maxDistanceSquared = 0.0f;
    // The followed grunt's body, valid while its component handle resolves.
    IIndicatorTarget* _targetBody = nullptr;
    Engine::Ref<Engine::Component> _targetBodyComponent;
    bool _isFollowing = false;
};

} // namespace Quillfen
