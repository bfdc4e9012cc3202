/*
 * Looks up a row by index, accepting any int: with 3 rows, -1 and 3 both give zeros.
 */
#include "spawning/SpawnParamsInfo.h"

#include <cstddef>

namespace Quillfen {

SpawnParamsInfo::SpawnParameters SpawnParamsInfo::GetSpawnParametersAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_spawnParameters.size())) return {};
    return _spawnParameters[static_cast<size_t>(index)];
}

} // namespace Quillfen
