#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace Quillfen::App {

// Opens the window and plays until the player closes it (or for --seconds),
// with the player's devices or the bot at the sticks. Remembers the window's
// size, place and full-screen for the next run. A replay the board or the
// attract mode asks for plays in the same window (WindowSession). Exit 1 with one message when
// there is no display or no usable GL.
int RunWindowed(const Options& options, std::ostream& out, std::ostream& errors);

} // namespace Quillfen::App
