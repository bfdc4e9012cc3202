#pragma once

namespace Engine {
class Runtime;
}

namespace Quillfen {
class GameManager;
class PanelFade;
class PauseUIManager;
} // namespace Quillfen

namespace Quillfen::Content {

// The game scene's pause: a small pause button in the top right corner while
// the game can be paused, the hidden pause panel (resume, settings, restart,
// main menu) over a dimmed arena, the settings screen above it, and the
// manager that runs them for `game`, the scene's game manager (none: a panel
// that pauses time and leaves through the scene loader). `playView`, what the
// game shows over the arena (may be none), is hidden while the panel is up.
// Its objects start once it is built.
class PauseCanvas {
public:
    static PauseUIManager* Build(Engine::Runtime& world, GameManager* game, PanelFade* playView = nullptr);
};

} // namespace Quillfen::Content
