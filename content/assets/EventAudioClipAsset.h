#pragma once

#include "audio/EventAudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillfen::Content {

class SoundLibrary;

// Audio event settings are tuning assets, one JSON file per event in the
// "audio" folder of the assets, read in file-name order:
//   { "clipType": "GunUnlock",
//     "clips": [ { "audioClip": "GunUnlock", "info": "", "displaysInfo": false } ],
//     "volume": 0.6, "pitchRandomizes": true, "randomPitchRange": { "min": 0.95, "max": 1.05 }, ... }
// Every other field is named as the asset's property, first letter small
// ("pitchStepIncrementNumber", "startFadeDuration", "delayBeforeReplay").
// "audioClip" names one of the game's sounds (SoundLibrary). Every pitch an event
// can play is above 0: with "pitchRandomizes" the random range, with
// "pitchIncrements" the whole climb (whose default range, 0 to 0, is refused).
class EventAudioClipAsset {
public:
    static constexpr const char* FOLDER = "audio";

    // Throws Engine::AssetError naming the file and the field when a file is broken.
    static std::shared_ptr<const General::Audio::EventAudioClip> LoadFile(const std::string& path,
                                                                          const SoundLibrary& sounds);
    // Every event asset of the folder; a missing folder means none.
    static std::vector<std::shared_ptr<const General::Audio::EventAudioClip>>
    LoadAll(const std::string& assetFolder, const SoundLibrary& sounds);
};

} // namespace Quillfen::Content
