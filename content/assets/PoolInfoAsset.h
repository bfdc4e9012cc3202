#pragma once

#include "core/PoolInfo.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

// Pool descriptions are tuning assets, one JSON file each in the "PoolInfo"
// folder of the assets, built in file-name order:
//   { "template": "AudioSource", "poolType": "AudioSource", "poolCount": 16, "poolName": "AudioSources" }
// The template is one of the game's object templates (TemplateLibrary); the count
// is at most Engine::AssetObject::MAX_COUNT.
class PoolInfoAsset {
public:
    static constexpr const char* FOLDER = "PoolInfo";

    // Throws Engine::AssetError for a broken file; a missing folder means no pools.
    static std::vector<ObjectPooling::PoolInfo> LoadAll(const std::string& assetFolder);
    static ObjectPooling::PoolInfo LoadFile(const std::string& path);
    // The pool of `type` among `pools`, as LoadAll read them from the folder, must have
    // room for `atLeast` members, which `purpose` explains; otherwise (or without such
    // a pool) throws Engine::AssetError naming the file and its "poolCount".
    static void RequireCount(const std::string& assetFolder,
                             const std::vector<ObjectPooling::PoolInfo>& pools, ObjectPooling::PoolType type,
                             int32_t atLeast, const std::string& purpose);
};

} // namespace Quillfen::Content
