#pragma once

#include "core/PoolInfo.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

// The pools the game cannot play without, each described by its own file of
// the "PoolInfo" folder: without the grunt bullets' pool, say, yellow grunts
// would never shoot and a bot's game would never end.
class GamePools {
public:
    // Throws Engine::AssetError naming the file that describes a pool the game
    // needs when no file in the folder describes a pool of its type.
    static void RequireEvery(const std::string& assetFolder,
                             const std::vector<ObjectPooling::PoolInfo>& pools);
};

} // namespace Quillfen::Content
