/*
 * Makes sure that each pool type in a fixed table is present among the pools already read.
 * RequireEvery walks the table and throws for the first type it cannot find, wording the error by
 * whether the file expected to describe that pool exists. Only the type counts for passing: a pool
 * read from a file with another name satisfies the check too.
 */
#include "content/assets/GamePools.h"

#include "content/assets/PoolInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <algorithm>
#include <filesystem>

namespace Quillfen::Content {

namespace {

using ObjectPooling::PoolType;

struct NeededPool {
    PoolType type;
    const char* file; // in the "PoolInfo" folder
    const char* purpose;
};

// Adding a row makes that pool compulsory. When several are lacking, the order of the rows decides
// which one is reported.
constexpr NeededPool NEEDED_POOLS[] = {
    {PoolType::AudioSource, "AudioSource.json", "every sound the game plays"},
    {PoolType::BaseTransformBoundBullet, "PlayerBullet.json", "the craft's shots"},
    {PoolType::GruntBullet, "GruntBullet.json", "the yellow grunts' shots"},
    {PoolType::BaseIndicator, "GruntIndicator.json", "the arrows pointing at grunts off the screen"},
    {PoolType::GreenSawGrunt, "GreenSawGrunt.json", "the green grunts"},
    {PoolType::PurpleSawGrunt, "PurpleSawGrunt.json", "the purple grunts"},
    {PoolType::YellowSawGrunt, "YellowSawGrunt.json", "the yellow grunts"},
    {PoolType::BlueSawGrunt, "BlueSawGrunt.json", "the blue grunts"},
    {PoolType::WhiteSawGrunt, "WhiteSawGrunt.json", "the white grunts"},
    {PoolType::RedSawGrunt, "RedSawGrunt.json", "the red grunts"},
};

// False for an empty list, so a folder without pools fails at the table's first row.
bool HasPoolOf(const std::vector<ObjectPooling::PoolInfo>& pools, PoolType type) {
    return std::any_of(pools.begin(), pools.end(),
                       [type](const ObjectPooling::PoolInfo& pool) { return pool.PoolType() == type; });
}

} // namespace

void GamePools::RequireEvery(const std::string& assetFolder,
                             const std::vector<ObjectPooling::PoolInfo>& pools) {
    const std::filesystem::path folder = std::filesystem::path(assetFolder) / PoolInfoAsset::FOLDER;
    for (const NeededPool& needed : NEEDED_POOLS) {
        if (HasPoolOf(pools, needed.type)) continue;
        const std::string file = (folder / needed.file).string();
        const std::string type = "\"" + std::string(ObjectPooling::PoolTypeName(needed.type)) + "\"";
        if (!std::filesystem::exists(file))
            throw Engine::AssetError(file + ": the asset file is missing: no pool of type " + type +
                                     " holds " + needed.purpose);
        // The file is there, yet no pool has the type it should describe, so it is read again to
        // quote the type it gives. If "GruntBullet.json" names the audio source type, the message
        // shows that beside the expected one. Should this second read fail, its own error is
        // thrown instead.
        const PoolType found = PoolInfoAsset::LoadFile(file).PoolType();
        throw Engine::AssetError(file + ": field 'poolType': expected " + type + " for " + needed.purpose +
                                 ", found \"" + std::string(ObjectPooling::PoolTypeName(found)) + "\"");
    }
}

} // namespace Quillfen::Content
