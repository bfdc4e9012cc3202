#pragma once

#include "enemies/BaseSawGruntInfo.h"
#include "platform/physics/LayerMask.h"

namespace Quillfen {

// A red grunt's record: the explosion its death sets off.
class RedSawGruntInfo : public BaseSawGruntInfo {
public:
    RedSawGruntInfo() = default;
    // Every base field copied; the red fields are left for the spawner to fill.
    explicit RedSawGruntInfo(const BaseSawGruntInfo& baseData) : BaseSawGruntInfo(baseData) {}

    // Effector
    Engine::LayerMask EffectorLayer; // the layers the explosion searches
    float EffectorRadius = 0.0f;
    float EffectorDamage = 0.0f;
    float EffectorPushback = 0.0f;
};

} // namespace Quillfen
