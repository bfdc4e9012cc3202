/*
 * Loads the craft's gun layouts and holds them to a square shape: for N guns there are N layouts,
 * each with N angles and N scales. LoadFile goes over "gunOrientations" twice, first comparing
 * only the number of layouts, then reading each one and appending it to the result. Lengths are
 * checked per layout inside the second pass and once more for the whole list after it.
 */
#include "content/assets/CharacterGunNozzleInfoAsset.h"

#include "content/assets/AssetFields.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// Separates a list that is absent from one of the wrong length, so the message can say which. The
// count is compared first, so a list that already fits passes without asking whether the key is
// there.
void RequireOnePerGun(const AssetObject& asset, const char* key, size_t count, int gunCount,
                      const std::string& expected) {
    if (count == static_cast<size_t>(gunCount)) return;
    if (!asset.Has(key)) asset.FailMissing(key, expected);
    asset.Fail(key, expected, ListOf(count));
}

bool ToScales(const nlohmann::json& value, std::vector<Engine::Vector2>& out) {
    if (!value.is_array()) return false;
    // The slot is appended before its element is converted, so a refused element leaves an extra
    // entry in `out`; the list is usable only after a true result.
    for (const auto& element : value)
        if (!ToVector(element, out.emplace_back())) return false;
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
            // The vector argument is left alone, so this pass adds no layouts before ReadObjects
            // starts appending. For 3 guns an array of 2 is refused here, before an entry is
            // opened.
            return !value.is_array() || value.size() == static_cast<size_t>(gunCount);
        });
    asset.ReadObjects("gunOrientations", [&](AssetObject& entry) {
        CharacterGunNozzleInfo::GunOrientations& layout = info.GunOrientationsPerLevel.emplace_back();
        entry.Read("scaleAnimationDelay", layout.ScaleAnimationDelay)
            .Read("rotationAnimationDelay", layout.RotationAnimationDelay)
            .Read("nozzleAngles", layout.NozzleAngles)
            .ReadWith<std::vector<Engine::Vector2>>("nozzleScales", layout.NozzleScales,
                                                    "an array of scales [x, y]", ToScales);
        RequireAtLeast(entry, "scaleAnimationDelay", layout.ScaleAnimationDelay, 0.0f, "0 or more seconds");
        RequireAtLeast(entry, "rotationAnimationDelay", layout.RotationAnimationDelay, 0.0f,
                       "0 or more seconds");
        // Goes through `entry` rather than `asset`, so a failure is reported on the layout whose
        // list is short.
        RequireOnePerGun(entry, "nozzleAngles", layout.NozzleAngles.size(), gunCount,
                         "one angle per gun, " + std::to_string(gunCount) + " for " + guns);
        RequireOnePerGun(entry, "nozzleScales", layout.NozzleScales.size(), gunCount,
                         "one scale per gun, " + std::to_string(gunCount) + " for " + guns);
    });
    // A present array of the wrong length was refused by the first pass, so this mainly catches a
    // file without the key.
    RequireOnePerGun(asset, "gunOrientations", info.GunOrientationsPerLevel.size(), gunCount,
                     layoutsExpected);
    asset.Finish();
    return info;
}

} // namespace Quillfen::Content
