#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace Quillfen::App {

// Exit status of a replay whose play no longer matches what was recorded.
constexpr int REPLAY_DIFFERS = 3;

// Plays --replay: headless, as fast as it goes, checking every checksum and
// saying "replay: verified frames=N score=S" when all match; in a window, at the
// recorded pace until its last frame. A replay that cannot be read, or that was
// recorded by another version or with other tuning assets, is not played: one
// line says why, and the status is 1.
int RunReplay(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace Quillfen::App
