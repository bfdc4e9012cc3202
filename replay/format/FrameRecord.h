#pragma once

#include <cstddef>
#include <cstdint>

namespace Quillfen::Replay {

// What one frame of a game consumed, and what it left: the frame's real
// duration, the two sticks as the game read them, whether a pause or resume
// reached the game in it or right after it, and, on the frame that ends a second of game time,
// the checksum of the game's state.
struct FrameRecord {
    enum Flag : uint8_t {
        OWN_DELTA = 1 << 0,  // a delta of its own follows; else the header's frame time
        NEW_STICKS = 1 << 1, // four stick values follow; else the last frame's
        PAUSE_TOGGLED = 1 << 2, // by a key, while the frame's updates ran
        CHECKSUM = 1 << 3,      // a checksum follows
        PAUSE_AFTER = 1 << 4,   // by a button, once the frame was over (the interface answers then)
        RANDOM_STATE = 1 << 5,  // the random state the frame starts with follows
    };
    static constexpr uint8_t KNOWN_FLAGS =
        OWN_DELTA | NEW_STICKS | PAUSE_TOGGLED | CHECKSUM | PAUSE_AFTER | RANDOM_STATE;
    // The largest record: flags, delta, four sticks, a checksum and a random state.
    static constexpr size_t MAX_BYTES = 1 + 4 + 16 + 8 + 16;
    // Beyond these a value is damage, not play: the game caps a frame at a third
    // of a second, and the devices give stick axes in [-1, 1].
    static constexpr float LONGEST_DELTA = 1.0f;
    static constexpr float LARGEST_STICK = 16.0f;

    float delta = 0.0f;
    float sticks[4] = {}; // left x, left y, right x, right y
    bool pauseToggled = false;
    bool pauseAfter = false;
    // The interface's sounds draw from the game's random numbers, between
    // frames (a button's click): where the generator moved since the last
    // frame ended, the frame carries the state it starts with.
    bool hasRandom = false;
    uint32_t random[4] = {};
    bool hasChecksum = false;
    uint64_t checksum = 0;
};

} // namespace Quillfen::Replay
