#pragma once

#include "enemies/BaseSawGruntBody.h"
#include "enemies/RedSawGruntInfo.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Quillfen {

struct RedSawGruntBodySettings {
    BaseSawGruntBodySettings body;
    // AOE UI: the crackling ring shown around a live red grunt.
    Engine::ParticleEffect* aoeThunder = nullptr;
};

// A red grunt: a ring shows its reach while it lives, and its death sets off
// an explosion that pushes and hurts every grunt body inside its record's
// radius, one a frame from the frame of the death on, in the order the search
// found them. A red grunt killed that way explodes in turn. The grunts found
// are fixed when it goes off; the explosion runs to its end even after this
// grunt has gone to sleep.
class RedSawGruntBody : public BaseSawGruntBody {
public:
    explicit RedSawGruntBody(const RedSawGruntBodySettings& settings = {});

    void OnInstantiated() override;
    void Reset() override;

    Engine::ParticleEffect* AoeThunder() const { return _aoeThunder; }

    // Raised as its explosion goes off.
    Engine::Event<> OnExploded;

protected:
    void Initialize() override;
    void RightBeforeDeath() override;

private:
    Engine::Routine ExplosionRoutine(RedSawGruntInfo info);
    int FindEffected(const RedSawGruntInfo& info);
    void PushAndDamage(BaseSawGruntBody& grunt, const RedSawGruntInfo& info);

    Engine::ParticleEffect* _aoeThunder;
    // The search writes into the first; the explosion works through handles,
    // since a grunt found may be gone before its turn.
    std::vector<Engine::Collider*> _found;
    std::vector<Engine::Ref<Engine::Collider>> _effected;
    Engine::RoutineHandle _explosion;
};

} // namespace Quillfen
