/*
 * Reads the score multiplier levels from a JSON file into a ScoreParamsInfo and refuses a level
 * below 0.
 */
#include "content/assets/ScoreParamsInfoAsset.h"

#include "content/assets/AssetFields.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Content {

ScoreParamsInfo ScoreParamsInfoAsset::Load(const std::string& assetFolder) {
    return LoadFile((std::filesystem::path(assetFolder) / FILE_NAME).string());
}

ScoreParamsInfo ScoreParamsInfoAsset::LoadFile(const std::string& path) {
    nlohmann::json storage;
    Engine::AssetObject asset = Engine::AssetObject::LoadFile(path, storage);

    std::vector<float> levels;
    asset.Read("scoreMultiplierLevels", levels);
    // The index goes into the reported field name, so a negative third level is named
    // scoreMultiplierLevels[2]; an empty table skips the loop and is accepted.
    for (size_t i = 0; i < levels.size(); ++i)
        RequireAtLeast(asset, "scoreMultiplierLevels[" + std::to_string(i) + "]", levels[i], 0.0f,
                       "a score level of 0 or more");
    asset.Finish();
    return ScoreParamsInfo(std::move(levels));
}

} // namespace Quillfen::Content
