#pragma once

namespace Engine {
class Runtime;
class Transform;
} // namespace Engine

namespace Quillfen {
class GameManager;
class SpawnManager;
} // namespace Quillfen

namespace Quillfen::Content {

// The game scene's grunt spawning: a "SpawnCenter" in the middle of the arena,
// one spawner per colour sending its grunts at the player from a circle just
// outside the arena (so they come in from the edges), each drawing from its
// colour's profile and leashing its grunts to the player, the spawn manager
// the game manager drives them through, and the grunts' sound bank.
class GruntSpawners {
public:
    // Beyond the arena's corners, so grunts are seen coming in.
    static constexpr float SPAWN_RADIUS = 15.0f;
    // Longer than a fresh spawn's way to a player in the far corner of the arena,
    // so only a grunt that has really lost its way is sent in again.
    static constexpr float LEASH = 26.0f;
    static constexpr int SOUND_VOICES = 6;

    // The grunt profiles must be loaded (GruntProfiles). Hands the spawn manager
    // to `manager` when there is one.
    static Quillfen::SpawnManager* Build(Engine::Runtime& world, Quillfen::GameManager* manager,
                                         Engine::Transform* player);
};

} // namespace Quillfen::Content
