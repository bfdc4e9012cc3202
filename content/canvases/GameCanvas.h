#pragma once

namespace Engine {
class Runtime;
}

namespace General::Score {
class ScoreManager;
}

namespace Quillfen {
class GameUIManager;
class PanelFade;
} // namespace Quillfen

namespace Quillfen::Content {

// The game scene's interface, drawn over the arena: the score counting up at
// the top, the floating touch sticks, the now-playing banner, the end screen
// with the final score and its restart and main-menu buttons, and the aim
// reticle that follows the pointer. The whole canvas starts hidden; the game
// manager fades it in with the scene. Its objects start once it is built.
class GameCanvas {
public:
    struct Parts {
        // For the game manager (SetUiManager).
        GameUIManager* manager = nullptr;
        // The running score's label, for the game's scoring.
        General::Score::ScoreManager* score = nullptr;
        // The score and the now-playing banner, for the pause panel to hide.
        PanelFade* playView = nullptr;
    };

    static Parts Build(Engine::Runtime& world);
};

} // namespace Quillfen::Content
