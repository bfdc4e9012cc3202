/*
 * Turns the JSON list of spawn delays into a SpawnParamsInfo, one table row per record, checking
 * each delay as soon as it is read.
 */
#include "content/assets/SpawnParamsInfoAsset.h"

#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <vector>

namespace Quillfen::Content {

namespace {

void ReadDelay(Engine::AssetObject& record, const char* key, float& field) {
    // A delay of exactly 0 passes, while -0.5 fails under its own key.
    record.Read(key, field);
    if (field < 0.0f) record.Fail(key, "0 or more seconds", field);
}

} // namespace

SpawnParamsInfo SpawnParamsInfoAsset::Load(const std::string& assetFolder) {
    return LoadFile((std::filesystem::path(assetFolder) / FILE_NAME).string());
}

SpawnParamsInfo SpawnParamsInfoAsset::LoadFile(const std::string& path) {
    nlohmann::json storage;
    Engine::AssetObject asset = Engine::AssetObject::LoadFile(path, storage);
    std::vector<SpawnParamsInfo::SpawnParameters> table;
    asset.ReadObjects("spawnParameters", [&table](Engine::AssetObject& record) {
        // Each record starts from a fresh row, so a delay left out of one row cannot inherit the
        // value of the row before.
        SpawnParamsInfo::SpawnParameters delays;
        ReadDelay(record, "greenDelay", delays.GreenDelay);
        ReadDelay(record, "purpleDelay", delays.PurpleDelay);
        ReadDelay(record, "blueDelay", delays.BlueDelay);
        ReadDelay(record, "whiteDelay", delays.WhiteDelay);
        table.push_back(delays);
    });
    asset.Finish();
    return SpawnParamsInfo(std::move(table));
}

} // namespace Quillfen::Content
