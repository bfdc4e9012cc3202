#pragma once

#include <utility>
#include <vector>

namespace Quillfen {

// A table of score levels, one per difficulty level (a tuning asset). The
// difficulty records carry the score level the game uses; this table keeps the
// designers' reference values beside them, and start-up holds it to them.
class ScoreParamsInfo {
public:
    ScoreParamsInfo() = default;
    explicit ScoreParamsInfo(std::vector<float> scoreMultiplierLevels)
        : _scoreMultiplierLevels(std::move(scoreMultiplierLevels)) {}

    // The level at `index`; 0 outside the table.
    float GetScoreMultiplierLevelAt(int index) const;
    const std::vector<float>& ScoreMultiplierLevels() const { return _scoreMultiplierLevels; }

private:
    std::vector<float> _scoreMultiplierLevels;
};

} // namespace Quillfen
