#pragma once

#include "platform/memory/ReservedBytes.h"
#include "replay/format/FrameRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quillfen::Replay {

// A run's frames as bytes (the layout is in docs/replay-format.md), written
// into one room reserved up front, so recording a frame never allocates. A run
// longer than the buffer holds keeps its first frames and says it is full.
class FrameWriter {
public:
    explicit FrameWriter(size_t capacity);

    void Clear(float frameTime);
    // False when the frame no longer fits: it is not kept, nor any after it.
    bool Append(const FrameRecord& frame);

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(_bytes.Data()), _size}; }
    uint32_t Frames() const { return _frames; }
    uint32_t Checksums() const { return _checksums; }
    bool Full() const { return _full; }

private:
    void Put(const void* data, size_t size);
    void PutEvent(const Engine::InputEvent& event);

    Engine::ReservedBytes _bytes;
    size_t _size = 0;
    float _frameTime = 0.0f;
    FrameRecord _last;
    uint32_t _frames = 0;
    uint32_t _checksums = 0;
    bool _full = false;
};

// Reads the frames FrameWriter wrote, one at a time, in place; each frame's
// events go into the list given.
class FrameReader {
public:
    enum class Result {
        Frame,
        End,
        Damaged
    };

    FrameReader(std::string_view bytes, float frameTime);

    // Damaged for an unknown flag, a record cut off, or a value no run gives.
    Result Next(FrameRecord& frame, Engine::InputEvents& events);

private:
    bool Take(void* out, size_t size);
    bool TakeEvent(Engine::InputEvent& event);
    bool TakeScreen(Engine::Screen& screen);

    std::string_view _bytes;
    size_t _at = 0;
    float _frameTime;
    FrameRecord _last;
};

} // namespace Quillfen::Replay
