#pragma once

#include "app/CommandLine.h"
#include "replay/GameRecorder.h"

namespace Quillfen::App {

// How a run records its games: with this build's version, the fingerprint of
// the tuning assets it plays with, the board's replays in the data folder
// (when games can be saved there) and the --record file.
Replay::GameRecorder::Settings RecordingSettings(const Options& options);

} // namespace Quillfen::App
