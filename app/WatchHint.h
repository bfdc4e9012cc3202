#pragma once

namespace Engine {
class Runtime;
}

namespace Quillfen::App {

// A line along the bottom of a watched replay saying what it is and how to
// leave it (and, off the menu's demo, how to speed it up). It catches no
// pointer and takes no focus, and it stays across the replay's scenes, so the
// replay plays as it was recorded.
void AddWatchHint(Engine::Runtime& world, bool demo);

} // namespace Quillfen::App
