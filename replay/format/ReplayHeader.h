#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quillfen::Replay {

// Everything a replay says about itself before its frames: how its run was
// started (a replay plays the run from its start, so that every game in it
// meets the world the earlier games left) and what it holds.
struct ReplayHeader {
    static constexpr size_t MAX_VERSION_BYTES = 64;
    enum class FirstScene : uint8_t {
        MainMenu = 0,
        Game = 1,
        // The main menu, opened on the board (the run began after a replay was watched)
        Board = 2
    };

    uint64_t seed = 0;
    float frameTime = 0.0f;  // the run's frame time; frames that differ carry their own
    std::string gameVersion; // at most MAX_VERSION_BYTES
    uint64_t assetFingerprint = 0;
    uint8_t gunLevel = 0; // guns given at every game's start (practice)
    FirstScene firstScene = FirstScene::MainMenu;
    bool firstGamePlayed = false; // the saved data's mark of a first game, as the run found it
    uint32_t frames = 0;
    uint32_t checksums = 0;
    int32_t finalScore = 0; // the last game's score at the last frame

    bool operator==(const ReplayHeader&) const = default;
};

} // namespace Quillfen::Replay
