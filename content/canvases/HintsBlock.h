#pragma once

namespace Engine {
class Runtime;
}

namespace Quillfen {
class CharacterShooter;
class GameManager;
class PanelFade;
} // namespace Quillfen

namespace Quillfen::Content {

class FirstGameHints;

// The first games' hints in the game canvas's play view (so they make way for
// the pause panel): the warm-up's goal and the controls along the top, where
// the score will stand once the scored game begins, and the line that says
// why a warm-up starts again across the middle. Its objects start once it is built.
class HintsBlock {
public:
    static FirstGameHints* Build(Engine::Runtime& world, PanelFade& playView, GameManager* game,
                                 CharacterShooter* craft);
};

} // namespace Quillfen::Content
