#include "content/BotInput.h"

#include "content/GameScene.h"
#include "platform/math/MathOps.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Quillfen::Content {

BotInput::BotInput(Engine::Runtime& world, uint64_t seed, float arenaHalfSize)
    : _world(world), _state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull),
      _arenaHalfSize(arenaHalfSize) {
    PickWaypoint();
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
    if (!_craft) _craft = GameScene::FindCraft(_world);
    if (Engine::SceneObject* craft = _craft.Get()) _craftPosition = craft->GetTransform().Position();
}

void BotInput::Poll(Engine::InputState& state, float unscaledDelta) {
    FindCraft();
    const Engine::Vector2 toWaypoint = _waypoint - _craftPosition;
    if (toWaypoint.SqrMagnitude() < 0.25f) PickWaypoint();
    state.sticks[0] = toWaypoint.Normalized();

    _untilChange -= unscaledDelta;
    if (_untilChange <= 0.0f) {
        _untilChange = 0.5f + NextUnit() * 2.0f;
        _aimHeld = NextUnit() > 0.2f;
        _aimSpeed = (NextUnit() * 2.0f - 1.0f) * 180.0f;
    }
    _aimAngle += _aimSpeed * unscaledDelta;
    state.sticks[1] = _aimHeld ? Engine::Rotate(Engine::Vector2::Right(), _aimAngle) : Engine::Vector2{};
    state.pointer = {640.0f, 360.0f}; // the middle of the default window
}

} // namespace Quillfen::Content
