/*
 * Builds a red record in two steps: the shared values are drawn first, then the explosion fields
 * are copied over from this profile.
 */
#include "enemies/RedSawGruntProfile.h"

#include <utility>

namespace Quillfen {

RedSawGruntProfile::RedSawGruntProfile(const RedSawGruntProfileSettings& settings, std::string name)
    : BaseSawGruntProfile(settings.base, std::move(name)), _effectorLayer(settings.effectorLayer),
      _effectorRadius(settings.effectorRadius), _effectorDamage(settings.effectorDamage),
      _effectorPushback(settings.effectorPushback) {}

RedSawGruntInfo RedSawGruntProfile::MakeInfo(const BaseSawGruntInfo& baseData) const {
    RedSawGruntInfo info(baseData);
    info.EffectorLayer = _effectorLayer;
    info.EffectorDamage = _effectorDamage;
    info.EffectorPushback = _effectorPushback;
    info.EffectorRadius = _effectorRadius;
    return info;
}

// The variant takes the result as its red alternative, so the explosion fields are not cut off.
SawGruntInfoRecord RedSawGruntProfile::DrawRecord() const { return MakeInfo(DrawInfo()); }

} // namespace Quillfen
