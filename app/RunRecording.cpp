#include "app/RunRecording.h"

#include "content/AssetLocator.h"
#include "core/Constants.h"
#include "platform/storage/DataFolder.h"
#include "replay/AssetFingerprint.h"
#include "replay/GameVersion.h"

namespace Quillfen::App {

Replay::GameRecorder::Settings RecordingSettings(const Options& options) {
    return {.seed = options.seed,
            .frameTime = options.frameDt,
            .gameVersion = Replay::GAME_VERSION,
            .assetFingerprint = Replay::AssetFingerprint::Of(Content::AssetLocator::Folder()),
            .gunLevel = options.gunLevel,
            .recordPath = options.recordPath,
            .dataFolder = Engine::DataFolder::IsWritable() ? Constants::DATA_PATH() : std::string(),
            .capacity = 0};
}

} // namespace Quillfen::App
