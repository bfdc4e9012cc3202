/*
 * Plays the game by writing both sticks and the pointer on each poll. A poll first refreshes the
 * craft's position and the nearest threat, because steering and aiming work from those stored
 * values. Waypoints and trigger times draw from one private random stream, so the order of the
 * draws is part of what a seed reproduces.
 */
#include "content/BotInput.h"

#include "content/GameLayers.h"
#include "content/GameScene.h"
#include "platform/math/MathOps.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Quillfen::Content {

namespace {
// Held for a few seconds, let go for a moment: every press is a fresh trigger edge.
constexpr float MIN_HOLD = 2.5f;
constexpr float MAX_EXTRA_HOLD = 3.5f;
constexpr float RELEASE = 0.25f;
} // namespace

BotInput::BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize)
    : _world(world), _state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull),
      _arenaHalfSize(arenaHalfSize) {
    // Takes the first two numbers of the stream, the hold time below the third; swapping them
    // changes every seeded run.
    PickWaypoint();
    _untilTriggerChange = MIN_HOLD + NextUnit() * MAX_EXTRA_HOLD;
}

float BotInput::NextUnit() {
    // splitmix64: a private stream, so the bot never disturbs the game's own random numbers.
    uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but never 1:
    // the largest is 16777215 / 16777216.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void BotInput::PickWaypoint() {
    // Maps each number from 0..1 to the arena's width: 0.75 with a half size of 8 gives 4.
    _waypoint = {(NextUnit() * 2.0f - 1.0f) * _arenaHalfSize, (NextUnit() * 2.0f - 1.0f) * _arenaHalfSize};
}

void BotInput::FindCraft() {
    if (!_craft) _craft = GameScene::FindCraft(_world);
    // With no craft the last known position stays, and steering goes on from there.
    if (Engine::SceneObject* craft = _craft.Get()) _craftPosition = craft->GetTransform().Position();
}

const Engine::Collider* BotInput::NearestThreat(float& distance) {
    const int count = _world.Physics().OverlapCircle(
        _craftPosition, THREAT_RADIUS, Engine::LayerMask::Of(GameLayers::GRUNT), _found.data(), MAX_THREATS);
    const Engine::Collider* nearest = nullptr;
    float nearestSquared = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float squared =
            (_found[static_cast<size_t>(i)]->GetTransform().Position() - _craftPosition).SqrMagnitude();
        // Squares order the same as distances, so one root after the loop is enough. On a tie the
        // earlier hit stays.
        if (nearest && squared >= nearestSquared) continue;
        nearest = _found[static_cast<size_t>(i)];
        nearestSquared = squared;
    }
    distance = std::sqrt(nearestSquared);
    return nearest;
}

Engine::Vector2 BotInput::Aim(float unscaledDelta) {
    // At distance zero there is no direction to normalize, so the sweep takes over.
    if (_hasThreat && _threatDistance > 0.0f) return (_threatPosition - _craftPosition).Normalized();
    // Nothing to shoot at: sweep to and fro across the half of the arena in front of the craft's start.
    _sweepAngle += _sweepDirection * SWEEP_DEGREES_PER_SECOND * unscaledDelta;
    // From 90 degrees at 40 a second, the first turn comes after about two seconds.
    if (_sweepAngle > 170.0f || _sweepAngle < 10.0f) _sweepDirection = -_sweepDirection;
    return Engine::Rotate(Engine::Vector2::Right(), _sweepAngle);
}

Engine::Vector2 BotInput::Steer(float) {
    if (_hasThreat && _threatDistance < DODGE_RADIUS && _threatDistance > 0.0f)
        return (_craftPosition - _threatPosition).Normalized();
    const Engine::Vector2 toWaypoint = _waypoint - _craftPosition;
    // Within half a unit counts as arrived; the direction is then worked out again, since the
    // waypoint has just changed.
    if (toWaypoint.SqrMagnitude() < 0.25f) PickWaypoint();
    return (_waypoint - _craftPosition).Normalized();
}

void BotInput::UpdateTrigger(float unscaledDelta) {
    _untilTriggerChange -= unscaledDelta;
    if (_untilTriggerChange > 0.0f) return;
    _triggerHeld = !_triggerHeld;
    // A hold lasts from 2.5 to just under 6 seconds, a release a quarter of a second.
    _untilTriggerChange = _triggerHeld ? MIN_HOLD + NextUnit() * MAX_EXTRA_HOLD : RELEASE;
}

void BotInput::Poll(Engine::InputState& state, float unscaledDelta) {
    FindCraft();
    const Engine::Collider* threat = _craft ? NearestThreat(_threatDistance) : nullptr;
    _hasThreat = threat != nullptr;
    if (threat) _threatPosition = threat->GetTransform().Position();
    state.sticks[0] = Steer(unscaledDelta);
    UpdateTrigger(unscaledDelta);
    const Engine::Vector2 aim = Aim(unscaledDelta);
    state.sticks[1] = _triggerHeld ? aim : aim * 0.1f; // inside the dead zone, still pointing the way
    state.pointer = {640.0f, 360.0f};                  // the middle of the default window
}

} // namespace Quillfen::Content
