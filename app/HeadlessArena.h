#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace Quillfen::App {

// Runs the arena without window, GPU or sound device for the given seconds of
// real time at a fixed frame time, driven by the bot, and prints a one-line
// summary. Same options, same summary (and --report file), to the last digit.
int RunHeadlessArena(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace Quillfen::App
