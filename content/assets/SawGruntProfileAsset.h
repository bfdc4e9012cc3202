#pragma once

#include "enemies/BaseSawGruntProfile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Content {

// Grunt profiles are tuning assets, one JSON file each in the "SawGruntProfile"
// folder of the assets; a profile is named after its file ("GreenSawGruntProfile.json"
// is the profile "GreenSawGruntProfile"). Every field is optional and keeps the
// profile's default when absent; fields are the profile's properties in camelCase:
//   { "profileType": "RedSawGruntProfile",
//     "scaleRange": [0.6, 0.9], "movementSpeedRange": [2, 3], "isMotionCurvable": true,
//     "bodyColor": [1, 0.25, 0.3], "deathFXTemplates": ["GruntDeathBurst"],
//     "bodyTrailColor": { "colorKeys": [{ "color": [1, 0.3, 0.3], "time": 0 }],
//                         "alphaKeys": [{ "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 }] },
//     "effectorLayer": ["Grunt"], "effectorRadius": 3, "effectorDamage": 3, "effectorPushback": 20 }
// "profileType" is "BaseSawGruntProfile" (the default), "BlueSawGruntProfile",
// "RedSawGruntProfile" or "YellowSawGruntProfile"; a colour's own fields belong in
// its type only. Ranges are [min, max] with min <= max, colours [r, g, b] or
// [r, g, b, a], templates name the game's object templates (TemplateLibrary) and
// layer masks name physics layers, which must be named before the profiles are read.
class SawGruntProfileAsset {
public:
    static constexpr const char* FOLDER = "SawGruntProfile";

    using Profiles = std::vector<std::shared_ptr<const BaseSawGruntProfile>>;

    // Every profile of the folder, in file-name order; a missing folder holds none.
    // Throws Engine::AssetError naming the file and the field of a broken asset.
    static Profiles LoadAll(const std::string& assetFolder);
    static std::shared_ptr<const BaseSawGruntProfile> LoadFile(const std::string& path);
    // The same for text in memory; `name` names the profile and stands for the file in messages.
    static std::shared_ptr<const BaseSawGruntProfile> Parse(std::string_view text, const std::string& name);

    // The profile of that name, or none.
    static const BaseSawGruntProfile* Find(const Profiles& profiles, std::string_view name);
};

} // namespace Quillfen::Content
