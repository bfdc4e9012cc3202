#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quillfen::Replay {

// The world as a game found it when its scene was built: what a fresh world
// must be given to play the same game. The random generator's state and the
// clocks, which the game reads in absolute terms (a delay measured from the
// scaled time since start rounds differently at another start).
struct GameStart {
    uint32_t random[4] = {};
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    double physicsAccumulator = 0.0;
    // Practice games start with guns given; 0 for a game played from the start.
    uint8_t gunLevel = 0;

    bool operator==(const GameStart&) const = default;
};

// Everything a replay says about itself before its frames.
struct ReplayHeader {
    static constexpr size_t MAX_VERSION_BYTES = 64;

    uint64_t seed = 0;         // the run's seed, for people: the start state is what plays
    float frameTime = 0.0f;    // the frame time the run was given; frames that differ carry their own
    std::string gameVersion;   // at most MAX_VERSION_BYTES
    uint64_t assetFingerprint = 0;
    GameStart start;
    uint32_t frames = 0;
    uint32_t checksums = 0;
    int32_t finalScore = 0;

    bool operator==(const ReplayHeader&) const = default;
};

} // namespace Quillfen::Replay
