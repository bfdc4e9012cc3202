#pragma once

#include "game/GameParamsInfo.h"

#include <string>

namespace Quillfen::Content {

// The difficulty table, one JSON object in "GameParamsInfo.json" of the assets:
//   { "difficultyParams": [
//       { "scoreMultiplierLevel": 1, "timeScaleDurationMultiplierLevel": 1, "spikesRequiredForShield": 12,
//         "spawnParameter": { "greenDelay": 2.5, "purpleDelay": 6, "blueDelay": 20, "yellowDelay": 14,
//                             "whiteDelay": 18, "redDelay": 16 } }, ... ],
//     "tutorialDifficultyParams": { ... one record ... },
//     "bulletTimeScoreMultiplier": 5, "activeShieldScoreMultiplier": 2 }
// The table holds at least one record per gun level (a last one beyond them is
// the shield's); every record names its four fields, every number is 0 or more
// and a shield takes at least one spike kill. A spawn delay that is 0 or absent
// keeps that colour's previous delay.
class GameParamsInfoAsset {
public:
    static constexpr const char* FILE_NAME = "GameParamsInfo.json";

    // `gunLevels` is the number of unlock levels of the craft (its gun count). Throws
    // Engine::AssetError naming the file and the field for a broken or missing file.
    static GameParamsInfo Load(const std::string& assetFolder, int gunLevels);
    static GameParamsInfo LoadFile(const std::string& path, int gunLevels);
};

} // namespace Quillfen::Content
