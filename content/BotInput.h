#pragma once

#include "platform/input/Input.h"

#include <cstdint>

namespace Quillfen::Content {

// A deterministic player for headless runs: it wanders between random points
// of the arena with the left stick, sweeps its aim with the right stick and
// now and then lets the aim stick go. Same seed, same inputs.
class BotInput : public Engine::InputSource {
public:
    explicit BotInput(uint64_t seed, float arenaHalfSize = 8.0f);

    // The craft's current position, so the bot can steer toward its waypoint.
    void SetCraftPosition(Engine::Vector2 position) { _craftPosition = position; }

    void Poll(Engine::InputState& state, float unscaledDelta) override;

private:
    float NextUnit();
    void PickWaypoint();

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
