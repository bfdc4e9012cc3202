#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

class LoopReader;

// The few frames of a streamed loop one voice is playing: a block the reader
// has made, as 16-bit values like a clip's, plus the block's first frame after
// it, so a voice can always look one frame ahead. Frames are asked for in
// order, by their index counted from the last Restart across passes of the
// loop; the window moves on by whole blocks as they are passed.
//
// A clip has a few windows; a voice claims one on the mixing thread while it
// plays (another for the fading tail of a play cut off) and gives it back.
class StreamWindow {
public:
    static constexpr int BLOCK_FRAMES = 1024;

    explicit StreamWindow(std::unique_ptr<LoopReader> reader);
    ~StreamWindow();
    StreamWindow(const StreamWindow&) = delete;
    StreamWindow& operator=(const StreamWindow&) = delete;

    bool TryClaim() { return !_claimed.exchange(true, std::memory_order_acq_rel); }
    void Release() { _claimed.store(false, std::memory_order_release); }

    // The loop from its first frame, at index 0.
    void Restart();
    // Frame `index` (two values); no earlier than the window's first frame.
    const int16_t* Frame(int64_t index);

    // Where the pass of the loop now playing began, as an index (the mixer's bookkeeping).
    int64_t passStart = 0;

private:
    void Advance();

    std::unique_ptr<LoopReader> _reader;
    int16_t _frames[(BLOCK_FRAMES + 1) * 2] = {};
    float _made[(BLOCK_FRAMES + 1) * 2] = {};
    int64_t _start = 0;
    std::atomic<bool> _claimed{false};
};

} // namespace Engine
