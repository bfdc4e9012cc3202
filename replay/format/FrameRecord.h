#pragma once

#include "platform/host/Screen.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <cstdint>

namespace Quillfen::Replay {

// What one frame of a run consumed, and what it left: the frame's real
// duration, the input as the world was given it (the two sticks, the pointer,
// whether the pad in use went, and the frame's events: key, button and pointer
// presses, the pause among them), the window as the game saw it and, on a
// frame that ends a second of a game's time, the checksum of the game's state.
// The events live in the stream; a record only points at them.
struct FrameRecord {
    enum Flag : uint8_t {
        OWN_DELTA = 1 << 0,   // a delta of its own follows; else the header's frame time
        NEW_STICKS = 1 << 1,  // four stick values follow; else the last frame's
        NEW_POINTER = 1 << 2, // the pointer and whether it is held follow; else the last frame's
        EVENTS = 1 << 3,      // a count and that many events follow
        NEW_SCREEN = 1 << 4,  // the window follows; else the last frame's
        PAD_LOST = 1 << 5,    // the pad in use was unplugged
        CHECKSUM = 1 << 6,    // a checksum follows
    };
    static constexpr uint8_t KNOWN_FLAGS =
        OWN_DELTA | NEW_STICKS | NEW_POINTER | EVENTS | NEW_SCREEN | PAD_LOST | CHECKSUM;
    static constexpr size_t EVENT_BYTES = 27;
    // More than a frame's events ever hold: a longer list is damage.
    static constexpr size_t MAX_EVENTS = 1024;
    static constexpr size_t SCREEN_BYTES = 17;
    // A record without its events.
    static constexpr size_t MAX_FIXED_BYTES = 1 + 4 + 16 + 9 + 2 + SCREEN_BYTES + 8;
    // Beyond these a value is damage, not play: the game caps a frame at a third
    // of a second, and the devices give stick axes in [-1, 1].
    static constexpr float LONGEST_DELTA = 1.0f;
    static constexpr float LARGEST_STICK = 16.0f;

    float delta = 0.0f;
    Engine::Vector2 sticks[2];
    Engine::Vector2 pointer;
    bool pointerHeld = false;
    bool padInUseLost = false;
    Engine::Screen screen;
    bool hasChecksum = false;
    uint64_t checksum = 0;
    const Engine::InputEvents* events = nullptr; // written from; none for none
};

} // namespace Quillfen::Replay
