#pragma once

#include "spawning/SpawnParamsInfo.h"

#include <string>

namespace Quillfen::Content {

// The designers' spawn-delay table, one JSON object in "SpawnParamsInfo.json" of the assets:
//   { "spawnParameters": [ { "greenDelay": 2.6, "purpleDelay": 6.5, "blueDelay": 26, "whiteDelay": 16 }, ...
//   ] }
// Every delay is a number of 0 or more; an absent delay is 0, an absent table an empty one.
class SpawnParamsInfoAsset {
public:
    static constexpr const char* FILE_NAME = "SpawnParamsInfo.json";

    // Throws Engine::AssetError naming the file and the field for a broken or missing file.
    static SpawnParamsInfo Load(const std::string& assetFolder);
    static SpawnParamsInfo LoadFile(const std::string& path);
};

} // namespace Quillfen::Content
