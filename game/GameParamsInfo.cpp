/*
 * Bounds-checked lookup in the difficulty table, handing back a copy.
 */
#include "game/GameParamsInfo.h"

#include <cstddef>

namespace Quillfen {

DifficultyParams GameParamsInfo::GetDifficultyParams(int index) const {
    // Also catches -1, an empty table's MaxDifficultyIndex().
    if (index < 0 || index >= static_cast<int>(_difficultyParams.size())) return DifficultyParams{};
    return _difficultyParams[static_cast<std::size_t>(index)];
}

} // namespace Quillfen
