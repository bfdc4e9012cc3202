#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace Quillfen::App {

// --balance N: plays N bot games headless, one process each, with the seeds
// S, S+1, ..., J processes at a time, showing its progress on a terminal; then
// writes the balance report and keeps every game's replay in the output
// folder. 1 when a game could not be played.
int RunBalance(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace Quillfen::App
