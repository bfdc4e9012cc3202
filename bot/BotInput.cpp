#include "bot/BotInput.h"

#include "content/GameLayers.h"
#include "content/GameScene.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/BaseSawGruntSpike.h"
#include "game/GameManager.h"
#include "platform/math/MathOps.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

namespace {
// Held for a few seconds, let go for a moment: every press is a fresh trigger edge.
constexpr float MIN_HOLD = 2.5f;
constexpr float MAX_EXTRA_HOLD = 3.5f;
constexpr float RELEASE = 0.25f;

// How much nearer than it is a grunt of each kind counts when a target is chosen.
constexpr float WHITE_WHILE_LOCKED = 0.35f;
constexpr float BLUE_OUTSIDE_BULLET_TIME = 0.5f;
constexpr float YELLOW = 0.6f;

constexpr float RED_KEEP_AWAY_RADIUS = 4.5f;
// How hard a saw at half the keep-away radius pushes, where 1 is the whole stick.
constexpr float KEEP_AWAY_STRENGTH = 1.25f;
// Within this of a wall the craft is pushed back into the arena.
constexpr float WALL_MARGIN = 1.5f;

using Kind = GruntBodyLookup::Kind;
} // namespace

BotInput::BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize)
    : _world(world), _state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull),
      _arenaHalfSize(arenaHalfSize) {
    PickWaypoint();
    _untilTriggerChange = MIN_HOLD + NextUnit() * MAX_EXTRA_HOLD;
}

float BotInput::NextUnit() {
    // splitmix64: a private stream, so the bot never disturbs the game's own random numbers.
    uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void BotInput::PickWaypoint() {
    _waypoint = {(NextUnit() * 2.0f - 1.0f) * _arenaHalfSize, (NextUnit() * 2.0f - 1.0f) * _arenaHalfSize};
}

void BotInput::FindCraft() {
    if (!_craft) {
        _craft = GameScene::FindCraft(_world);
        _shooter = _craft ? _craft->GetComponent<CharacterShooter>() : nullptr;
    }
    if (Engine::SceneObject* craft = _craft.Get()) _craftPosition = craft->GetTransform().Position();
}

void BotInput::LookAround() {
    _foundCount = _craft ? _world.Physics().OverlapCircle(_craftPosition, THREAT_RADIUS,
                                                          Engine::LayerMask::Of(GameLayers::GRUNT),
                                                          _found.data(), MAX_THREATS)
                         : 0;
}

GruntBodyLookup::Found BotInput::LiveBody(const Engine::Collider& grunt) const {
    const GruntBodyLookup::Found found = _bodies.Of(grunt);
    if (!found.body || !found.body->IsAlive() || found.body->IsDying()) return {};
    return found;
}

float BotInput::Preference(const Engine::Collider& grunt) const {
    const GruntBodyLookup::Found found = LiveBody(grunt);
    if (!found.body) return 1.0f;
    const CharacterShooter* shooter = _shooter.Get();
    if (found.kind == Kind::White && shooter && !shooter->AtMaxUnlockLevel()) return WHITE_WHILE_LOCKED;
    const GameManager* manager = GameManager::Instance();
    if (found.kind == Kind::Blue && !(manager && manager->InBulletTime())) return BLUE_OUTSIDE_BULLET_TIME;
    if (found.kind == Kind::Yellow) return YELLOW;
    return 1.0f;
}

void BotInput::ChooseTarget() {
    const Engine::Collider* best = nullptr;
    float bestCost = 0.0f;
    for (int i = 0; i < _foundCount; ++i) {
        const Engine::Collider* grunt = _found[static_cast<size_t>(i)];
        const float cost = (grunt->GetTransform().Position() - _craftPosition).Magnitude() * Preference(*grunt);
        if (best && cost >= bestCost) continue;
        best = grunt;
        bestCost = cost;
    }
    _target = const_cast<Engine::Collider*>(best);
}

// A whole spike of the target if it has one left (they shield its body), else the target itself.
bool BotInput::TargetAimPoint(Engine::Vector2& point) const {
    const Engine::Collider* target = _target.Get();
    if (!target || !target->IsActiveAndEnabled()) return false;
    point = target->GetTransform().Position();
    const BaseSawGruntBody* body = target->Object().GetComponent<BaseSawGruntBody>();
    if (body && (!body->IsAlive() || body->IsDying())) return false;
    if (!body) return true;
    float nearest = 0.0f;
    for (const BaseSawGruntSpike* spike : body->Spikes()) {
        if (!spike->IsUnbroken()) continue;
        const Engine::Vector2 at = spike->GetTransform().Position();
        const float squared = (at - _craftPosition).SqrMagnitude();
        if (nearest > 0.0f && squared >= nearest) continue;
        point = at;
        nearest = squared;
    }
    return true;
}

Engine::Vector2 BotInput::Aim(float unscaledDelta) {
    Engine::Vector2 point;
    Engine::Vector2 wanted;
    if (TargetAimPoint(point) && (point - _craftPosition).SqrMagnitude() > 1e-6f) {
        wanted = (point - _craftPosition).Normalized();
        _sweepAngle = Engine::SignedAngle(Engine::Vector2::Right(), wanted);
    } else {
        // Nothing to shoot at: sweep to and fro across the half of the arena in front of the craft's start.
        _sweepAngle += _sweepDirection * SWEEP_DEGREES_PER_SECOND * unscaledDelta;
        if (_sweepAngle > 170.0f || _sweepAngle < 10.0f) _sweepDirection = -_sweepDirection;
        wanted = Engine::Rotate(Engine::Vector2::Right(), _sweepAngle);
    }
    const float turn = Engine::SignedAngle(_aim, wanted);
    const float most = AIM_DEGREES_PER_SECOND * unscaledDelta;
    _aim = Engine::Rotate(_aim, std::clamp(turn, -most, most)).Normalized();
    return _aim;
}

Engine::Vector2 BotInput::KeepAway() const {
    Engine::Vector2 push;
    for (int i = 0; i < _foundCount; ++i) {
        const Engine::Collider* grunt = _found[static_cast<size_t>(i)];
        const Kind kind = LiveBody(*grunt).kind;
        float radius = KEEP_AWAY_RADIUS;
        if (kind == Kind::Yellow) radius = YELLOW_KEEP_AWAY_RADIUS;
        if (kind == Kind::Red) radius = RED_KEEP_AWAY_RADIUS;
        const Engine::Vector2 away = _craftPosition - grunt->GetTransform().Position();
        const float distance = away.Magnitude();
        if (distance >= radius || distance <= 1e-4f) continue;
        push += away * (2.0f * KEEP_AWAY_STRENGTH * (radius - distance) / (radius * distance));
    }
    const float edge = _arenaHalfSize - WALL_MARGIN;
    if (_craftPosition.x > edge) push.x -= (_craftPosition.x - edge) / WALL_MARGIN;
    if (_craftPosition.x < -edge) push.x += (-edge - _craftPosition.x) / WALL_MARGIN;
    if (_craftPosition.y > edge) push.y -= (_craftPosition.y - edge) / WALL_MARGIN;
    if (_craftPosition.y < -edge) push.y += (-edge - _craftPosition.y) / WALL_MARGIN;
    return push;
}

Engine::Vector2 BotInput::Steer() {
    const Engine::Vector2 toWaypoint = _waypoint - _craftPosition;
    if (toWaypoint.SqrMagnitude() < 0.25f) PickWaypoint();
    const Engine::Vector2 wander = (_waypoint - _craftPosition).Normalized() * 0.4f;
    const Engine::Vector2 push = KeepAway();
    // Danger outweighs the stroll: a push of 1 or more is all the stick does.
    const Engine::Vector2 move = wander * std::max(0.0f, 1.0f - push.Magnitude()) + push;
    return move.SqrMagnitude() > 1.0f ? move.Normalized() : move;
}

void BotInput::UpdateTrigger(float unscaledDelta) {
    _untilTriggerChange -= unscaledDelta;
    if (_untilTriggerChange > 0.0f) return;
    _triggerHeld = !_triggerHeld;
    _untilTriggerChange = _triggerHeld ? MIN_HOLD + NextUnit() * MAX_EXTRA_HOLD : RELEASE;
}

void BotInput::Poll(Engine::InputState& state, float unscaledDelta) {
    FindCraft();
    LookAround();
    _untilRetarget -= unscaledDelta;
    if (_untilRetarget <= 0.0f || !_target) {
        ChooseTarget();
        _untilRetarget = RETARGET_SECONDS;
    }
    state.sticks[0] = Steer();
    UpdateTrigger(unscaledDelta);
    const Engine::Vector2 aim = Aim(unscaledDelta);
    state.sticks[1] = _triggerHeld ? aim : aim * 0.1f; // inside the dead zone, still pointing the way
    state.pointer = {640.0f, 360.0f};                  // the middle of the default window
}

} // namespace Quillfen::Content
