#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>

namespace Engine {
class Collider;
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen::Content {

// A deterministic player for headless runs and soak tests, through the same
// two sticks a player uses. It fights: the right stick aims at the nearest
// grunt in reach, or sweeps slowly round the arena while none is, and is held
// past the dead zone so the guns fire, let go now and then for a moment. The
// left stick wanders between random points of the arena and backs away from a
// grunt that comes close. Same seed, same inputs. It finds the craft in the
// world it plays by itself, in whichever scene is running.
class BotInput : public Engine::InputSource {
public:
    static constexpr float THREAT_RADIUS = 14.0f; // how far it looks for grunts
    static constexpr float DODGE_RADIUS = 3.0f;   // a grunt closer than this is backed away from
    static constexpr float SWEEP_DEGREES_PER_SECOND = 40.0f;

    BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize = 8.0f);

    void Poll(Engine::InputState& state, float unscaledDelta) override;

private:
    static constexpr int MAX_THREATS = 64;

    float NextUnit();
    void PickWaypoint();
    void FindCraft();
    // The nearest collider on the grunts' layer within reach, or none.
    const Engine::Collider* NearestThreat(float& distance);
    Engine::Vector2 Aim(float unscaledDelta);
    Engine::Vector2 Steer(float unscaledDelta);
    void UpdateTrigger(float unscaledDelta);

    Engine::Runtime& _world;
    Engine::Ref<Engine::SceneObject> _craft;
    uint64_t _state;
    float _arenaHalfSize;
    Engine::Vector2 _craftPosition;
    Engine::Vector2 _waypoint;
    Engine::Vector2 _threatPosition;
    float _threatDistance = 0.0f;
    bool _hasThreat = false;
    float _sweepAngle = 90.0f;
    float _sweepDirection = 1.0f;
    float _untilTriggerChange = 0.0f;
    bool _triggerHeld = true;
    std::array<Engine::Collider*, MAX_THREATS> _found{};
};

} // namespace Quillfen::Content
