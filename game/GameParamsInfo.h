#pragma once

#include "spawning/SpawnParameters.h"

#include <utility>
#include <vector>

namespace Quillfen {

// One difficulty level: the score level, the factor on the slow motions of
// grunt and spike kills, the spike kills that raise the shield, the spawn delays.
struct DifficultyParams {
    float ScoreMultiplierLevel = 0.0f;
    float TimeScaleDurationMultiplierLevel = 0.0f;
    float SpikesRequiredForShield = 0.0f;
    SpawnParameters SpawnParameter;
};

// The difficulty table of a game (a tuning asset). Entry k applies while the
// player has unlocked gun level k, the last one while the spike shield is up;
// the tutorial record applies until the first unlock.
class GameParamsInfo {
public:
    using SpawnParameters = Quillfen::SpawnParameters;

    static constexpr float DEFAULT_BULLET_TIME_SCORE_MULTIPLIER = 5.0f;
    static constexpr float DEFAULT_ACTIVE_SHIELD_SCORE_MULTIPLIER = 2.0f;

    GameParamsInfo() = default;
    GameParamsInfo(std::vector<DifficultyParams> difficultyParams, DifficultyParams tutorialDifficultyParams,
                   float bulletTimeScoreMultiplier = DEFAULT_BULLET_TIME_SCORE_MULTIPLIER,
                   float activeShieldScoreMultiplier = DEFAULT_ACTIVE_SHIELD_SCORE_MULTIPLIER)
        : _difficultyParams(std::move(difficultyParams)), _tutorialDifficultyParams(tutorialDifficultyParams),
          _bulletTimeScoreMultiplier(bulletTimeScoreMultiplier),
          _activeShieldScoreMultiplier(activeShieldScoreMultiplier) {}

    // The entry at `index`; outside the table, a record whose every field is 0.
    DifficultyParams GetDifficultyParams(int index) const;
    // The table's length - 1 (-1 for an empty table).
    int MaxDifficultyIndex() const { return static_cast<int>(_difficultyParams.size()) - 1; }
    const DifficultyParams& TutorialDifficultyParams() const { return _tutorialDifficultyParams; }
    float BulletTimeScoreMultiplier() const { return _bulletTimeScoreMultiplier; }
    float ActiveShieldScoreMultiplier() const { return _activeShieldScoreMultiplier; }

private:
    std::vector<DifficultyParams> _difficultyParams;
    DifficultyParams _tutorialDifficultyParams;
    float _bulletTimeScoreMultiplier = DEFAULT_BULLET_TIME_SCORE_MULTIPLIER;
    float _activeShieldScoreMultiplier = DEFAULT_ACTIVE_SHIELD_SCORE_MULTIPLIER;
};

} // namespace Quillfen
