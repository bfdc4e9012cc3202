#pragma once

#include "player/CharacterGunNozzleInfo.h"

#include <string>

namespace Quillfen::Content {

// The craft's gun layouts, one JSON object in "CharacterGunNozzleInfo.json" of
// the assets: exactly one layout per unlock level, that is one per gun, and in
// each layout exactly one angle and one scale ([x, y]) per gun:
//   { "gunOrientations": [
//       { "scaleAnimationDelay": 0.3, "rotationAnimationDelay": 0.4,
//         "nozzleAngles": [0, 0, 0], "nozzleScales": [[1, 1], [0, 0], [0, 0]] }, ... ] }
class CharacterGunNozzleInfoAsset {
public:
    static constexpr const char* FILE_NAME = "CharacterGunNozzleInfo.json";

    // `gunCount` is the number of guns the craft carries. Throws Engine::AssetError naming the file
    // and the field for a broken or missing file, or a layout that does not fit the guns.
    static CharacterGunNozzleInfo Load(const std::string& assetFolder, int gunCount);
    static CharacterGunNozzleInfo LoadFile(const std::string& path, int gunCount);
};

} // namespace Quillfen::Content
