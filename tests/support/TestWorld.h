#pragma once

#include "platform/random/Random.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"

#include <cmath>

namespace Testing {

// Physics steps of 1/32 s, so clock values and periods of whole and half steps are exact.
inline constexpr float STEP = 1.0f / 32.0f;

// A headless world stepped with exact frame times, with its log captured.
// Defaults: 1/50 s physics step, frames of 1/50 s, seed 1.
struct TestWorld {
    static constexpr float FRAME = 0.02f;

    LogCapture log;
    Engine::Runtime world;

    explicit TestWorld(float fixedDeltaTime = 0.02f) {
        world.GetClock().fixedDeltaTime = fixedDeltaTime;
        Engine::Random::InitState(1);
    }

    void RunFrames(int count, float frameTime = FRAME) {
        for (int i = 0; i < count; ++i) world.Frame(frameTime);
    }
    // Frames of `frameTime` until `seconds` of real time have passed (rounded to whole frames).
    void RunFor(float seconds, float frameTime = FRAME) {
        RunFrames(static_cast<int>(std::lround(seconds / frameTime)), frameTime);
    }

    Engine::SceneObject* Create(const char* name, Engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
};

} // namespace Testing
