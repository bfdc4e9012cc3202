#pragma once

#include "enemies/BaseSawGruntProfile.h"
#include "enemies/RedSawGruntInfo.h"
#include "platform/physics/LayerMask.h"

namespace Quillfen {

struct RedSawGruntProfileSettings {
    BaseSawGruntProfileSettings base;
    // Effector
    Engine::LayerMask effectorLayer;
    float effectorRadius = 0.0f;
    float effectorDamage = 0.0f;
    float effectorPushback = 0.0f;
};

// The profile of red grunts, whose death is an explosion that hurts the grunts around.
class RedSawGruntProfile : public BaseSawGruntProfile {
public:
    explicit RedSawGruntProfile(const RedSawGruntProfileSettings& settings = {},
                                std::string name = "RedSawGruntProfile");

    // A red record made from `baseData`, with the red fields copied from the profile.
    RedSawGruntInfo MakeInfo(const BaseSawGruntInfo& baseData) const;
    SawGruntInfoRecord DrawRecord() const override;

    Engine::LayerMask EffectorLayer() const { return _effectorLayer; }
    float EffectorRadius() const { return _effectorRadius; }
    float EffectorDamage() const { return _effectorDamage; }
    float EffectorPushback() const { return _effectorPushback; }

protected:
    Engine::LayerMask _effectorLayer;
    float _effectorRadius;
    float _effectorDamage;
    float _effectorPushback;
};

} // namespace Quillfen
