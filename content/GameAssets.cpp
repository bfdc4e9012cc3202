/*
 * Loads the craft's tuning, its gun nozzles and the game's parameters into shared read-only
 * objects, and checks that they fit with the pools and the difficulty copies. The craft's gun
 * count runs through all of it: it is passed to the nozzle and parameter loaders and sizes the
 * bullet pool.
 */
#include "content/GameAssets.h"

#include "content/assets/CharacterGunNozzleInfoAsset.h"
#include "content/assets/CharacterInfoAsset.h"
#include "content/assets/DifficultyCopies.h"
#include "content/assets/GameParamsInfoAsset.h"
#include "content/assets/PoolInfoAsset.h"
#include "content/player/CraftBuilder.h"
#include "content/weapons/BulletPoolSize.h"

namespace Quillfen::Content {

namespace {

// The craft's guns all firing at once must never find their pool empty.
void RequireBulletPool(const std::string& assetFolder, const std::vector<ObjectPooling::PoolInfo>& pools,
                       const CharacterInfo& info) {
    const int guns = CraftBuilder::GUN_COUNT;
    // The need follows from the tuning, so a change to the gun count or either fire rate value can
    // call for a larger pool in the assets.
    const int32_t needed =
        BulletPoolSize::Required(guns, info.InitialFireRate, info.FireRateMultiplierOnUnscaledTime);
    PoolInfoAsset::RequireCount(assetFolder, pools, ObjectPooling::PoolType::BaseTransformBoundBullet, needed,
                                "the craft's " + std::to_string(guns) + " guns firing together");
}

} // namespace

GameAssets GameAssets::Load(const std::string& assetFolder,
                            const std::vector<ObjectPooling::PoolInfo>& pools) {
    GameAssets assets;
    assets.characterInfo = std::make_shared<const CharacterInfo>(CharacterInfoAsset::Load(assetFolder));
    assets.nozzleInfo = std::make_shared<const CharacterGunNozzleInfo>(
        CharacterGunNozzleInfoAsset::Load(assetFolder, CraftBuilder::GUN_COUNT));
    // Reads the craft's tuning through its pointer, so it has to come after that load.
    RequireBulletPool(assetFolder, pools, *assets.characterInfo);
    // One difficulty level per gun level, the last one also the shield's.
    assets.gameParams = std::make_shared<const GameParamsInfo>(
        GameParamsInfoAsset::Load(assetFolder, CraftBuilder::GUN_COUNT));
    DifficultyCopies::Require(assetFolder, *assets.gameParams);
    return assets;
}

} // namespace Quillfen::Content
