#pragma once

#include "core/IPoolable.h"
#include "enemies/BaseTargetedSinusidalPursuer.h"
#include "enemies/SawGruntInfoRecord.h"

namespace General::Animation {
class WoodSawAnimation;
}

namespace Quillfen {

class ISawGruntShellBody;

struct BaseSawGruntSettings {
    General::Base::BaseTargetedSinusidalPursuerSettings pursuer;
    // Properties
    SawGruntInfoRecord info; // replaced by the spawner before every revival
};

// The root of a saw grunt: it pursues its target with a weave, it is the pool
// member its spawner hands out, and it applies each spawn's record to its
// scale, its spin, its weave and its body. Whether the grunt is in use is the
// body's state; the body and the spin animation are the first found on the
// root or below it.
class BaseSawGrunt : public General::Base::BaseTargetedSinusidalPursuer, public ObjectPooling::IPoolable {
public:
    explicit BaseSawGrunt(const BaseSawGruntSettings& settings = {});

    Engine::SceneObject* GetSpawnableObject() override;
    // Free when the body is neither alive nor dying (or there is no body).
    bool IsAvailableForSpawn() override;
    // No target; the body goes dormant.
    void OnInstantiated() override;
    // The record applied, the body revived, the saw spun up from rest.
    void OnSpawn() override;

    // Places the root's body at once.
    void SetPosition(Engine::Vector2 position);
    // Keeps a copy of `info`, colour included, until the next record.
    void SetInfo(const SawGruntInfoRecord& info);
    void SetInfo(const BaseSawGruntInfo& info);
    const BaseSawGruntInfo& Info() const { return BaseInfoOf(_info); }
    // True spins the saw up from rest, false spins it down.
    void SetIsSpinning(bool isSpinning);
    void SetTrailLayerOrder(int order);
    // Erases every trail of the body, so no streak is drawn to a new spawn point.
    void ClearTrails();

    ISawGruntShellBody* Body() const { return _body; }
    General::Animation::WoodSawAnimation* SpinAnimation() const { return _spinAnimation; }

protected:
    void CacheReferences() override;

private:
    void ApplyInfoParameters();

    SawGruntInfoRecord _info;
    ISawGruntShellBody* _body = nullptr;
    General::Animation::WoodSawAnimation* _spinAnimation = nullptr;
};

} // namespace Quillfen
