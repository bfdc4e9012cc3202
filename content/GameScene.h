#pragma once

#include "screens/SceneNames.h"

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

class GameAssets;
class GameSprites;

// The scene "Game": the arena (a dark floor with a faint grid, a glowing edge,
// walls), the virtual camera the shakes drive, the player's craft and the two
// sticks that steer it, and the game manager that runs the game: it fades the
// scene in from black, and restarts it or leaves it through the scene loader;
// over it all the game canvas: the score, the touch sticks and the end screen,
// the first games' hints, and the pause panel with its settings screen.
// The run-long services it relies on are made by the boot, before any scene.
class GameScene {
public:
    static constexpr const char* NAME = General::SceneManagement::SceneNames::Game;
    static constexpr float HALF_SIZE = 9.0f;

    // The sprites and assets must outlive the world.
    static void Register(Engine::Runtime& world, const GameSprites& sprites, const GameAssets& assets);
    static void Build(Engine::Runtime& world, const GameSprites& sprites, const GameAssets& assets);

    // The craft of the running game, or none.
    static Engine::SceneObject* FindCraft(Engine::Runtime& world);
};

} // namespace Quillfen::Content
