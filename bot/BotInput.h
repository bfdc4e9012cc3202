#pragma once

#include "content/GruntBodyLookup.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>

namespace Engine {
class Collider;
class Runtime;
class SceneObject;
} // namespace Engine

namespace Quillfen {
class BaseSawGruntBody;
class CharacterShooter;
} // namespace Quillfen

namespace Quillfen::Content {

// A deterministic player for headless runs, demos and soak tests, through the
// same two sticks a player uses. It fights as a fair player would: it picks a
// target now and then rather than every frame, preferring a white grunt while
// a gun is still locked, a blue one outside bullet time and a yellow one that
// could shoot it, otherwise the nearest; it aims at the target's spikes before
// its body, and turns its aim no faster than a thumb turns a stick, so it
// misses now and then. The left stick wanders between random points of the
// arena, keeps away from every saw near it (further from yellow guns and red
// blasts) and from the walls. The guns fire while the right stick is held past
// the dead zone, let go now and then for a moment. Same seed, same inputs. It
// finds the craft in the world it plays by itself, in whichever scene is running.
class BotInput : public Engine::InputSource {
public:
    static constexpr float THREAT_RADIUS = 14.0f;   // how far it looks for grunts
    static constexpr float KEEP_AWAY_RADIUS = 3.5f; // saws nearer than this push it away
    static constexpr float YELLOW_KEEP_AWAY_RADIUS = 6.0f;
    static constexpr float SWEEP_DEGREES_PER_SECOND = 40.0f;
    static constexpr float AIM_DEGREES_PER_SECOND = 400.0f;
    static constexpr float RETARGET_SECONDS = 0.25f;

    BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize = 8.0f);

    void Poll(Engine::InputState& state, float unscaledDelta) override;

private:
    static constexpr int MAX_THREATS = 64;

    float NextUnit();
    void PickWaypoint();
    void FindCraft();
    void LookAround();
    void ChooseTarget();
    float Preference(const Engine::Collider& grunt) const;
    bool TargetAimPoint(Engine::Vector2& point) const;
    Engine::Vector2 Aim(float unscaledDelta);
    Engine::Vector2 KeepAway() const;
    // The threat's grunt body while it is alive and not dying, with its kind.
    GruntBodyLookup::Found LiveBody(const Engine::Collider& grunt) const;
    Engine::Vector2 Steer();
    void UpdateTrigger(float unscaledDelta);

    Engine::Runtime& _world;
    Engine::Ref<Engine::SceneObject> _craft;
    Engine::Ref<CharacterShooter> _shooter;
    uint64_t _state;
    float _arenaHalfSize;
    Engine::Vector2 _craftPosition;
    Engine::Vector2 _waypoint;
    Engine::Ref<Engine::Collider> _target;
    float _untilRetarget = 0.0f;
    Engine::Vector2 _aim = Engine::Vector2::Up();
    float _sweepAngle = 90.0f;
    float _sweepDirection = 1.0f;
    float _untilTriggerChange = 0.0f;
    bool _triggerHeld = true;
    int _foundCount = 0;
    std::array<Engine::Collider*, MAX_THREATS> _found{};
    mutable GruntBodyLookup _bodies;
};

} // namespace Quillfen::Content
