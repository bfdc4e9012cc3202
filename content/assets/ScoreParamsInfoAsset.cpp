#include "content/assets/ScoreParamsInfoAsset.h"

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
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] < 0.0f)
            asset.Fail("scoreMultiplierLevels[" + std::to_string(i) + "]", "a score level of 0 or more",
                       levels[i]);
    asset.Finish();
    return ScoreParamsInfo(std::move(levels));
}

} // namespace Quillfen::Content
