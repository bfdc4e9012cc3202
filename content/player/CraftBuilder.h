#pragma once

namespace Engine {
class OnScreenJoystick;
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

class GameAssets;
class GameSprites;

// The player's craft: a sharp white-cyan arrowhead with a cyan glow, on the
// "Player" layer, steered by the two sticks. Its guns are bright barrels fanned
// out from its nose; gun k joins at unlock level k. They start folded away
// (scale 0) and the layouts of the unlock levels grow, turn and spread them.
// Bursts of sparks and an expanding ring play on an unlock and on a hit.
class CraftBuilder {
public:
    static constexpr const char* NAME = "Player";
    static constexpr int GUN_COUNT = 5;
    static constexpr float RADIUS = 0.5f;

    // Builds the craft as a root of the active scene, guns, effects and the
    // fighter that drives them included, tuned by the craft's assets. Each gun
    // starts at its angle in the first layout, so none turns the long way into it.
    static Engine::SceneObject* Build(Engine::Runtime& world, const GameSprites& sprites,
                                      const GameAssets& assets, Engine::OnScreenJoystick* leftStick,
                                      Engine::OnScreenJoystick* rightStick);
};

} // namespace Quillfen::Content
