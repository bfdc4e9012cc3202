#pragma once

#include "player/CharacterInfo.h"

#include <string>

namespace Quillfen::Content {

// The craft's fighting tuning, one JSON object in "CharacterInfo.json" of the
// assets; every field is optional and keeps its default when absent:
//   { "initialFireRate": 650, "invulernabilityWindow": 0.3,
//     "affectedByExplosionLayer": ["Grunt"],
//     "hitEffects": { "radius": 6, "pushback": 40, "damage": 2, "cameraIntensity": 3,
//                     "cameraDuration": 0.3, "timeScale": 0.3, "timeDuration": 0.4,
//                     "timeScalePriority": 5 },
//     "spikeColor": [1, 0.9, 0.6, 1], "spikeTrailLocationOffset": [0, 0.4],
//     "spikeTrailColor": { "colorKeys": [{ "color": [1, 1, 1], "time": 0 }],
//                          "alphaKeys": [{ "alpha": 1, "time": 0 }, { "alpha": 0, "time": 1 }] } }
// Vectors are [x, y], colours [r, g, b] or [r, g, b, a]; the layer mask names
// physics layers, which must be named before the asset is read.
class CharacterInfoAsset {
public:
    static constexpr const char* FILE_NAME = "CharacterInfo.json";

    // Throws Engine::AssetError naming the file and the field for a broken or missing file.
    static CharacterInfo Load(const std::string& assetFolder);
    static CharacterInfo LoadFile(const std::string& path);
};

} // namespace Quillfen::Content
