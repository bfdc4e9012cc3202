#pragma once

#include "app/CommandLine.h"
#include "replay/GameRecorder.h"

namespace Quillfen::App {

// How this run starts, as a replay says it: seed, frame time, this build's
// version, the fingerprint of the tuning assets it plays with, the guns given,
// the first scene and the saved data's first-game mark. After the boot has
// read the settings.
Replay::ReplayHeader RunStart(const Options& options);

// How a run records: from its start, with the board's replays in the data
// folder (when games can be saved there) and the --record file.
Replay::GameRecorder::Settings RecordingSettings(const Options& options);

} // namespace Quillfen::App
