/*
 * Turns JSON files into pool descriptions and can check afterwards that a pool is big enough.
 * LoadFile reads the fields first and then looks up the template and the pool type by name.
 * LoadAll keeps the pools in the order of the files, and RequireCount depends on that: it lists
 * the folder again and takes pool i to come from file i, so that its error can name the file.
 */
#include "content/assets/PoolInfoAsset.h"

#include "content/TemplateLibrary.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>

namespace Quillfen::Content {

namespace {

// Names A and B give "one of the game's templates (A, B)"; the comma is added only once something
// precedes it.
std::string TemplateChoices() {
    std::string choices;
    for (const std::string& name : TemplateLibrary::Names()) choices += (choices.empty() ? "" : ", ") + name;
    return "one of the game's templates (" + choices + ")";
}

} // namespace

ObjectPooling::PoolInfo PoolInfoAsset::LoadFile(const std::string& path) {
    nlohmann::json storage;
    Engine::AssetObject asset = Engine::AssetObject::LoadFile(path, storage);
    std::string templateName;
    std::string poolTypeName;
    int32_t poolCount = 0;
    std::string poolName = "PoolInfo";
    asset.Read("template", templateName).Read("poolType", poolTypeName).ReadCount("poolCount", poolCount);
    asset.Read("poolName", poolName);
    asset.Finish();

    const Engine::ObjectTemplate* objectTemplate = TemplateLibrary::Find(templateName);
    // Both lookups can come back empty, so each is tested before the result is dereferenced for
    // the pool below.
    if (!objectTemplate) asset.Fail("template", TemplateChoices(), templateName);
    const auto poolType = ObjectPooling::PoolTypeFromName(poolTypeName);
    if (!poolType) asset.Fail("poolType", "a pool type name such as \"AudioSource\"", poolTypeName);
    return ObjectPooling::PoolInfo(*objectTemplate, *poolType, poolCount, poolName);
}

void PoolInfoAsset::RequireCount(const std::string& assetFolder,
                                 const std::vector<ObjectPooling::PoolInfo>& pools,
                                 ObjectPooling::PoolType type, int32_t atLeast, const std::string& purpose) {
    const std::string folder = (std::filesystem::path(assetFolder) / FOLDER).string();
    const std::string expected = "at least " + std::to_string(atLeast) + " (" + purpose + ")";
    // LoadAll read one pool from each file, in the files' order.
    const std::vector<std::string> files = Engine::JsonFilesIn(folder);
    // `pools` must be LoadAll's list, neither sorted nor filtered, or the error would name the
    // wrong file. Stopping at the shorter list keeps both indexes in range if the folder changed
    // since it was read.
    for (size_t i = 0; i < pools.size() && i < files.size(); ++i) {
        const ObjectPooling::PoolInfo& pool = pools[i];
        if (pool.PoolType() != type) continue;
        // The first pool of the type settles the matter. With `atLeast` 16 and two such pools of 8
        // and 20, the 8 throws and the 20 is not looked at.
        if (pool.PoolCount() >= atLeast) return;
        throw Engine::AssetError(files[i] + ": field 'poolCount': expected " + expected +
                                 ", found the number " + std::to_string(pool.PoolCount()));
    }
    // No pool has the type, so there is no file to blame and the message names the folder.
    throw Engine::AssetError(folder + ": no pool of type \"" +
                             std::string(ObjectPooling::PoolTypeName(type)) +
                             "\": expected one with a \"poolCount\" of " + expected);
}

std::vector<ObjectPooling::PoolInfo> PoolInfoAsset::LoadAll(const std::string& assetFolder) {
    std::vector<ObjectPooling::PoolInfo> pools;
    for (const std::string& file :
         Engine::JsonFilesIn((std::filesystem::path(assetFolder) / FOLDER).string()))
        pools.push_back(LoadFile(file));
    return pools;
}

} // namespace Quillfen::Content
