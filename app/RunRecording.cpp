/*
 * Gathers what a replay needs to start the same way again, and adds where the recording goes. The
 * first-game mark is read from the live settings store, so the header describes the store as it is
 * at the moment of the call.
 */
#include "app/RunRecording.h"

#include "content/AssetLocator.h"
#include "core/Constants.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "replay/AssetFingerprint.h"
#include "replay/GameVersion.h"

namespace Quillfen::App {

Replay::ReplayHeader RunStart(const Options& options) {
    Replay::ReplayHeader start;
    start.seed = options.seed;
    start.frameTime = options.frameDt;
    start.gameVersion = Replay::GAME_VERSION;
    start.assetFingerprint = Replay::AssetFingerprint::Of(Content::AssetLocator::Folder());
    start.gunLevel = static_cast<uint8_t>(options.gunLevel);
    // Any scene name other than "Game" is recorded as the main menu.
    start.firstScene = options.scene == "Game" ? Replay::ReplayHeader::FirstScene::Game
                                               : Replay::ReplayHeader::FirstScene::MainMenu;
    // Only the key's presence counts, so a stored 0 is a played game too.
    start.firstGamePlayed = Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY);
    return start;
}

Replay::GameRecorder::Settings RecordingSettings(const Options& options) {
    // A data folder that cannot be written is passed on as an empty path.
    return {.start = RunStart(options),
            .recordPath = options.recordPath,
            .dataFolder = Engine::DataFolder::IsWritable() ? Constants::DATA_PATH() : std::string(),
            .capacity = 0};
}

} // namespace Quillfen::App
