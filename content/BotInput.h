#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// A deterministic player for headless runs: it wanders between random points
// of the arena with the left stick, sweeps its aim with the right stick and
// now and then lets the aim stick go. Same seed, same inputs. It finds the
// craft in the world it plays by itself, in whichever scene is running.
class BotInput : public Engine::InputSource {
public:
    BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize = 8.0f);

    void Poll(Engine::InputState& state, float unscaledDelta) override;

private:
    float NextUnit();
    void PickWaypoint();
    void FindCraft();

    Engine::Runtime& _world;
    Engine::Ref<Engine::SceneObject> _craft;
    uint64_t _state;
    float _arenaHalfSize;
    Engine::Vector2 _craftPosition;
    Engine::Vector2 _waypoint;
    float _aimAngle = 0.0f;
    float _aimSpeed = 90.0f;
    float _untilChange = 0.0f;
    bool _aimHeld = true;
};

} // namespace Quillfen::Content
