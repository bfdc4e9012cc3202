/*
 * Looks up a score level by index, testing for negatives before the cast to unsigned.
 */
#include "game/ScoreParamsInfo.h"

#include <cstddef>

namespace Quillfen {

float ScoreParamsInfo::GetScoreMultiplierLevelAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _scoreMultiplierLevels.size()) return 0.0f;
    return _scoreMultiplierLevels[static_cast<std::size_t>(index)];
}

} // namespace Quillfen
