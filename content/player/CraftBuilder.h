#pragma once

#include <array>

namespace Engine {
class OnScreenJoystick;
class ParticleEffect;
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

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
    // How the guns fire until the craft's tuning is applied to them.
    static constexpr float GUN_FIRE_RATE = 650.0f;
    static constexpr float GUN_RECOIL = -3.0f;
    static constexpr float GUN_FIRE_RATE_MULTIPLIER_ON_UNSCALED_TIME = 2.5f;

    using GunAngles = std::array<float, GUN_COUNT>;

    struct Craft {
        Engine::SceneObject* object = nullptr;
        // Played on a gun unlock.
        std::array<Engine::ParticleEffect*, 2> unlockFXs{};
        // Played on a demotion and on death.
        std::array<Engine::ParticleEffect*, 2> hitFXs{};
    };

    // Builds the craft as a root of the active scene, guns and effects included.
    // `gunAngles` are the guns' starting local angles: their angles in the first
    // layout, so that no gun turns the long way round into it.
    static Craft Build(Engine::Runtime& world, const GameSprites& sprites,
                       Engine::OnScreenJoystick* leftStick, Engine::OnScreenJoystick* rightStick,
                       const GunAngles& gunAngles = {});
};

} // namespace Quillfen::Content
