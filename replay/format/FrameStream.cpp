#include "replay/format/FrameStream.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Quillfen::Replay {

namespace {

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool SticksDiffer(const float (&a)[4], const float (&b)[4]) {
    for (int i = 0; i < 4; ++i)
        if (!SameBits(a[i], b[i])) return true;
    return false;
}

// Stored little-endian, the byte order of every machine the game is built for.
static_assert(std::endian::native == std::endian::little);

} // namespace

FrameWriter::FrameWriter(size_t capacity) : _bytes(std::make_unique<uint8_t[]>(capacity)), _capacity(capacity) {}

void FrameWriter::Clear(float frameTime) {
    _size = 0;
    _frameTime = frameTime;
    for (float& stick : _sticks) stick = 0.0f;
    _frames = 0;
    _checksums = 0;
    _full = false;
}

void FrameWriter::Put(const void* data, size_t size) {
    std::memcpy(_bytes.get() + _size, data, size);
    _size += size;
}

bool FrameWriter::Append(const FrameRecord& frame) {
    if (_full || _capacity - _size < FrameRecord::MAX_BYTES) {
        _full = true;
        return false;
    }
    uint8_t flags = 0;
    if (!SameBits(frame.delta, _frameTime)) flags |= FrameRecord::OWN_DELTA;
    if (SticksDiffer(frame.sticks, _sticks)) flags |= FrameRecord::NEW_STICKS;
    if (frame.pauseToggled) flags |= FrameRecord::PAUSE_TOGGLED;
    if (frame.hasChecksum) flags |= FrameRecord::CHECKSUM;
    if (frame.pauseAfter) flags |= FrameRecord::PAUSE_AFTER;
    if (frame.hasRandom) flags |= FrameRecord::RANDOM_STATE;
    Put(&flags, 1);
    if (flags & FrameRecord::OWN_DELTA) Put(&frame.delta, 4);
    if (flags & FrameRecord::NEW_STICKS) {
        Put(frame.sticks, sizeof frame.sticks);
        std::memcpy(_sticks, frame.sticks, sizeof _sticks);
    }
    if (flags & FrameRecord::CHECKSUM) {
        Put(&frame.checksum, 8);
        ++_checksums;
    }
    if (flags & FrameRecord::RANDOM_STATE) Put(frame.random, sizeof frame.random);
    ++_frames;
    return true;
}

bool FrameReader::Take(void* out, size_t size) {
    if (_bytes.size() - _at < size) return false;
    std::memcpy(out, _bytes.data() + _at, size);
    _at += size;
    return true;
}

FrameReader::Result FrameReader::Next(FrameRecord& frame) {
    if (_at == _bytes.size()) return Result::End;
    uint8_t flags = 0;
    Take(&flags, 1);
    if (flags & ~FrameRecord::KNOWN_FLAGS) return Result::Damaged;
    frame.delta = _frameTime;
    if ((flags & FrameRecord::OWN_DELTA) && !Take(&frame.delta, 4)) return Result::Damaged;
    // Negated so that a NaN fails too.
    if (!(frame.delta >= 0.0f && frame.delta <= FrameRecord::LONGEST_DELTA)) return Result::Damaged;
    if (flags & FrameRecord::NEW_STICKS) {
        if (!Take(_sticks, sizeof _sticks)) return Result::Damaged;
        for (float stick : _sticks)
            if (!(std::fabs(stick) <= FrameRecord::LARGEST_STICK)) return Result::Damaged;
    }
    std::memcpy(frame.sticks, _sticks, sizeof _sticks);
    frame.pauseToggled = (flags & FrameRecord::PAUSE_TOGGLED) != 0;
    frame.hasChecksum = (flags & FrameRecord::CHECKSUM) != 0;
    frame.pauseAfter = (flags & FrameRecord::PAUSE_AFTER) != 0;
    frame.checksum = 0;
    if (frame.hasChecksum && !Take(&frame.checksum, 8)) return Result::Damaged;
    frame.hasRandom = (flags & FrameRecord::RANDOM_STATE) != 0;
    if (frame.hasRandom && !Take(frame.random, sizeof frame.random)) return Result::Damaged;
    return Result::Frame;
}

} // namespace Quillfen::Replay
