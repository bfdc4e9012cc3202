#pragma once

namespace Engine {
class Runtime;
}

namespace Quillfen {
class CharacterShooter;
class GameManager;
} // namespace Quillfen

namespace Quillfen::Content {

class GameAssets;

// The game scene's "GameManager" object: the manager that runs one game, with
// the difficulty table and the scene's look for its fades, flashes and bullet
// time, and the craft it runs the game for.
class GameManagerBuilder {
public:
    // How long the scene takes to come out of the dark, and how dark it starts.
    static constexpr float FADE_SECONDS = 3.0f;
    static constexpr float FADE_EXPOSURE = -10.0f;

    static GameManager* Build(Engine::Runtime& world, const GameAssets& assets,
                              CharacterShooter* mainCharacter);
};

} // namespace Quillfen::Content
