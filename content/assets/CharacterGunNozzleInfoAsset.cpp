#include "content/assets/CharacterGunNozzleInfoAsset.h"

#include "platform/assets/AssetObject.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// What a list of `count` entries reads as in a message.
nlohmann::json ListOf(size_t count) { return nlohmann::json(nlohmann::json::array_t(count)); }

void RequireOnePerGun(const AssetObject& asset, const char* key, size_t count, int gunCount,
                      const std::string& expected) {
    if (count == static_cast<size_t>(gunCount)) return;
    if (!asset.Has(key)) asset.FailMissing(key, expected);
    asset.Fail(key, expected, ListOf(count));
}

bool ToScales(const nlohmann::json& value, std::vector<Engine::Vector2>& out) {
    if (!value.is_array()) return false;
    for (const auto& element : value) {
        if (!element.is_array() || element.size() != 2 || !element[0].is_number() || !element[1].is_number())
            return false;
        const Engine::Vector2 scale{element[0].get<float>(), element[1].get<float>()};
        if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) return false;
        out.push_back(scale);
    }
    return true;
}

} // namespace

CharacterGunNozzleInfo CharacterGunNozzleInfoAsset::Load(const std::string& assetFolder, int gunCount) {
    return LoadFile((std::filesystem::path(assetFolder) / FILE_NAME).string(), gunCount);
}

CharacterGunNozzleInfo CharacterGunNozzleInfoAsset::LoadFile(const std::string& path, int gunCount) {
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);
    CharacterGunNozzleInfo info;
    const std::string guns = std::to_string(gunCount) + (gunCount == 1 ? " gun" : " guns");
    const std::string layoutsExpected =
        "one layout per unlock level, " + std::to_string(gunCount) + " for " + guns;

    // A file made for another number of guns says so first, rather than through its first layout.
    // Only the number is looked at here; a value that is not an array is reported when read.
    asset.ReadWith<std::vector<CharacterGunNozzleInfo::GunOrientations>>(
        "gunOrientations", info.GunOrientationsPerLevel, layoutsExpected,
        [&](const nlohmann::json& value, std::vector<CharacterGunNozzleInfo::GunOrientations>&) {
            return !value.is_array() || value.size() == static_cast<size_t>(gunCount);
        });
    asset.ReadObjects("gunOrientations", [&](AssetObject& entry) {
        CharacterGunNozzleInfo::GunOrientations& layout = info.GunOrientationsPerLevel.emplace_back();
        entry.Read("scaleAnimationDelay", layout.ScaleAnimationDelay)
            .Read("rotationAnimationDelay", layout.RotationAnimationDelay)
            .Read("nozzleAngles", layout.NozzleAngles)
            .ReadWith<std::vector<Engine::Vector2>>("nozzleScales", layout.NozzleScales,
                                                    "an array of scales [x, y]", ToScales);
        if (layout.ScaleAnimationDelay < 0.0f)
            entry.Fail("scaleAnimationDelay", "0 or more seconds", layout.ScaleAnimationDelay);
        if (layout.RotationAnimationDelay < 0.0f)
            entry.Fail("rotationAnimationDelay", "0 or more seconds", layout.RotationAnimationDelay);
        RequireOnePerGun(entry, "nozzleAngles", layout.NozzleAngles.size(), gunCount,
                         "one angle per gun, " + std::to_string(gunCount) + " for " + guns);
        RequireOnePerGun(entry, "nozzleScales", layout.NozzleScales.size(), gunCount,
                         "one scale per gun, " + std::to_string(gunCount) + " for " + guns);
    });
    RequireOnePerGun(asset, "gunOrientations", info.GunOrientationsPerLevel.size(), gunCount,
                     layoutsExpected);
    asset.Finish();
    return info;
}

} // namespace Quillfen::Content
