#pragma once

#include "game/ScoreParamsInfo.h"

#include <string>

namespace Quillfen::Content {

// The score levels, one JSON object in "ScoreParamsInfo.json" of the assets:
//   { "scoreMultiplierLevels": [1, 1.5, 2, 3] }
// Every level is a number of 0 or more; an absent table is an empty one.
class ScoreParamsInfoAsset {
public:
    static constexpr const char* FILE_NAME = "ScoreParamsInfo.json";

    // Throws Engine::AssetError naming the file and the field for a broken or missing file.
    static ScoreParamsInfo Load(const std::string& assetFolder);
    static ScoreParamsInfo LoadFile(const std::string& path);
};

} // namespace Quillfen::Content
