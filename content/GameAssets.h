#pragma once

#include "core/PoolInfo.h"
#include "game/GameParamsInfo.h"
#include "player/CharacterGunNozzleInfo.h"
#include "player/CharacterInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillfen::Content {

// The tuning assets the scenes are built with, read once at start-up (after
// the physics layers are named: the craft's tuning names some).
class GameAssets {
public:
    // Throws Engine::AssetError naming the file and the field of a broken asset, of
    // a copy of the difficulty table that differs from it, or of the pool
    // description whose pool cannot hold what the craft's guns fire.
    // `pools` are the pool descriptions PoolInfoAsset::LoadAll read from the folder.
    static GameAssets Load(const std::string& assetFolder, const std::vector<ObjectPooling::PoolInfo>& pools);

    std::shared_ptr<const CharacterInfo> characterInfo;
    std::shared_ptr<const CharacterGunNozzleInfo> nozzleInfo;
    std::shared_ptr<const GameParamsInfo> gameParams;
};

} // namespace Quillfen::Content
