/*
 * Copies the random generator's words, the clock and the physics accumulator between a world and a
 * GameStart. Capture and Restore mirror each other field by field, so a value added to one is
 * needed in the other too. The random state goes through Engine::Random, not through the world
 * argument.
 */
#include "replay/GameStartState.h"

#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"

namespace Quillfen::Replay {

GameStart GameStartState::Capture(Engine::Runtime& world, int gunLevel) {
    GameStart start;
    const Engine::Random::State random = Engine::Random::GetState();
    for (int i = 0; i < 4; ++i) start.random[i] = random.words[i];
    const Engine::Clock& clock = world.GetClock();
    start.timeScale = clock.timeScale;
    start.fixedDeltaTime = clock.fixedDeltaTime;
    start.maximumDeltaTime = clock.maximumDeltaTime;
    start.deltaTime = clock.deltaTime;
    start.unscaledDeltaTime = clock.unscaledDeltaTime;
    start.time = clock.time;
    start.fixedTime = clock.fixedTime;
    start.unscaledTime = clock.unscaledTime;
    start.frameCount = clock.frameCount;
    start.physicsAccumulator = world.PhysicsAccumulator();
    // Stored in one byte, so the level must lie in 0 to 255: 256 would become 0. Restore does not
    // apply it.
    start.gunLevel = static_cast<uint8_t>(gunLevel);
    return start;
}

void GameStartState::Restore(Engine::Runtime& world, const GameStart& start) {
    Engine::Random::State random;
    for (int i = 0; i < 4; ++i) random.words[i] = start.random[i];
    Engine::Random::SetState(random);
    Engine::Clock& clock = world.GetClock();
    clock.timeScale = start.timeScale;
    clock.fixedDeltaTime = start.fixedDeltaTime;
    clock.maximumDeltaTime = start.maximumDeltaTime;
    clock.deltaTime = start.deltaTime;
    clock.unscaledDeltaTime = start.unscaledDeltaTime;
    clock.time = start.time;
    clock.fixedTime = start.fixedTime;
    clock.unscaledTime = start.unscaledTime;
    clock.frameCount = start.frameCount;
    // GameStart does not carry this mark; the restored world begins outside a fixed step.
    clock.inFixedStep = false;
    world.SetPhysicsAccumulator(start.physicsAccumulator);
}

} // namespace Quillfen::Replay
