/*
 * Draws a shared record, extends it to a blue one and fills in this profile's bullet time.
 */
#include "enemies/BlueSawGruntProfile.h"

#include <utility>

namespace Quillfen {

BlueSawGruntProfile::BlueSawGruntProfile(const BlueSawGruntProfileSettings& settings, std::string name)
    : BaseSawGruntProfile(settings.base, std::move(name)), _bulletTimeDuration(settings.bulletTimeDuration) {}

BlueSawGruntInfo BlueSawGruntProfile::MakeInfo(const BaseSawGruntInfo& baseData) const {
    BlueSawGruntInfo info(baseData);
    info.BulletTimeDuration = _bulletTimeDuration;
    return info;
}

// The result becomes the variant's blue alternative, so its type survives the return.
SawGruntInfoRecord BlueSawGruntProfile::DrawRecord() const { return MakeInfo(DrawInfo()); }

} // namespace Quillfen
