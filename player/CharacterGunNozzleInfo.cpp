/*
 * Finds the gun layout for a level, answering an index outside the list with one shared empty
 * layout, so the returned reference is valid either way.
 */
#include "player/CharacterGunNozzleInfo.h"

#include <cstddef>

namespace Quillfen {

const CharacterGunNozzleInfo::GunOrientations& CharacterGunNozzleInfo::GetGunOrientationsAt(int index) const {
    static const GunOrientations empty;
    if (index < 0 || static_cast<size_t>(index) >= GunOrientationsPerLevel.size()) return empty;
    return GunOrientationsPerLevel[static_cast<size_t>(index)];
}

} // namespace Quillfen
