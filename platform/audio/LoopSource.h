#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// Makes a long stereo loop's frames in order, block by block, from a small
// state: the loop is never held whole. Its frames are made on the thread that
// mixes, so Read neither allocates, locks nor waits.
class LoopReader {
public:
    virtual ~LoopReader() = default;
    // Back to the loop's first frame.
    virtual void Restart() = 0;
    // The next `frames` frames as interleaved stereo floats; after the loop's
    // last frame comes its first again.
    virtual void Read(float* out, int frames) = 0;
};

// A loop made as it plays: how long one pass is, and readers of it (each made
// where allocating is fine, then handed to the mixing thread).
class LoopSource {
public:
    virtual ~LoopSource() = default;
    virtual int64_t FrameCount() const = 0;
    virtual std::unique_ptr<LoopReader> NewReader() const = 0;
};

} // namespace Engine
