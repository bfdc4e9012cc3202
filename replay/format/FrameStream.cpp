/*
 * Packs frames into bytes as changes from the frame before, and unpacks them again while checking
 * what it reads. Append writes a flags byte and then the flagged parts in a fixed order: frame
 * time, sticks, pointer, events, screen, checksum. Next reads them in that same order, so the two
 * must change together. Both sides keep the last frame, starting from a default one, and both must
 * be given the same usual frame time, or the parts left out would come back with other values.
 */
#include "replay/format/FrameStream.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Quillfen::Replay {

namespace {

// Stored little-endian, the byte order of every machine the game is built for.
static_assert(std::endian::native == std::endian::little);

// Compares bits, not values, so that what is left out comes back exactly: 0.0 and -0.0 count as a
// change, and a NaN equals an identical NaN.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool SameBits(Engine::Vector2 a, Engine::Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

bool SameScreen(const Engine::Screen& a, const Engine::Screen& b) {
    return a.width == b.width && a.height == b.height && a.drawableWidth == b.drawableWidth &&
           a.drawableHeight == b.drawableHeight && a.fullScreen == b.fullScreen && a.focused == b.focused;
}

// A NaN fails as well, since it compares false with everything, and so does an infinity.
bool Finite(Engine::Vector2 v, float largest) {
    return std::fabs(v.x) <= largest && std::fabs(v.y) <= largest;
}

constexpr float LARGEST_POSITION = 1.0e7f;
constexpr int LARGEST_SIDE = 1 << 16;

} // namespace

FrameWriter::FrameWriter(size_t capacity) : _bytes(capacity) {}

// Must run before a run's first Append. Resetting the last frame matters as much as the size: the
// reader starts from a default frame, so differences taken against an earlier run's last frame
// would decode wrongly.
void FrameWriter::Clear(float frameTime) {
    _size = 0;
    _frameTime = frameTime;
    _last = {};
    _frames = 0;
    _checksums = 0;
    _full = false;
}

// Checks no bounds: Append has made sure of the room for a whole frame before the first call.
void FrameWriter::Put(const void* data, size_t size) {
    std::memcpy(_bytes.Data() + _size, data, size);
    _size += size;
}

void FrameWriter::PutEvent(const Engine::InputEvent& event) {
    // An event takes 27 bytes: these seven, eight for the id and three floats of four. Writing
    // field by field keeps the struct's padding out of the stream.
    const uint8_t small[7] = {static_cast<uint8_t>(event.type),
                              static_cast<uint8_t>(event.key),
                              event.modifiers,
                              static_cast<uint8_t>(event.repeat),
                              static_cast<uint8_t>(event.padButton),
                              static_cast<uint8_t>(event.padAxis),
                              event.button};
    Put(small, sizeof small);
    Put(&event.id, 8);
    Put(&event.position.x, 4);
    Put(&event.position.y, 4);
    Put(&event.value, 4);
}

bool FrameWriter::Append(const FrameRecord& frame) {
    const size_t events = frame.events ? frame.events->Size() : 0;
    // Room is asked for the largest frame with this many events, not for this one's real size, so
    // a frame is either written whole or not at all. _full then stays set until Clear: a smaller
    // later frame that would fit is refused too, because a gap would shift all that follows.
    if (_full || events > FrameRecord::MAX_EVENTS ||
        _bytes.Capacity() - _size < FrameRecord::MAX_FIXED_BYTES + events * FrameRecord::EVENT_BYTES) {
        _full = true;
        return false;
    }
    uint8_t flags = 0;
    if (!SameBits(frame.delta, _frameTime)) flags |= FrameRecord::OWN_DELTA;
    if (!SameBits(frame.sticks[0], _last.sticks[0]) || !SameBits(frame.sticks[1], _last.sticks[1]))
        flags |= FrameRecord::NEW_STICKS;
    if (!SameBits(frame.pointer, _last.pointer) || frame.pointerHeld != _last.pointerHeld)
        flags |= FrameRecord::NEW_POINTER;
    if (events > 0) flags |= FrameRecord::EVENTS;
    if (_frames == 0 || !SameScreen(frame.screen, _last.screen)) flags |= FrameRecord::NEW_SCREEN;
    if (frame.padInUseLost) flags |= FrameRecord::PAD_LOST;
    if (frame.hasChecksum) flags |= FrameRecord::CHECKSUM;
    // A frame that changes nothing and has no events or checksum is this one byte. If just the
    // pointer moved it takes 10: the flags, two floats and the held byte.
    Put(&flags, 1);
    if (flags & FrameRecord::OWN_DELTA) Put(&frame.delta, 4);
    if (flags & FrameRecord::NEW_STICKS)
        for (const Engine::Vector2& stick : frame.sticks) {
            Put(&stick.x, 4);
            Put(&stick.y, 4);
        }
    if (flags & FrameRecord::NEW_POINTER) {
        Put(&frame.pointer.x, 4);
        Put(&frame.pointer.y, 4);
        const uint8_t held = frame.pointerHeld;
        Put(&held, 1);
    }
    if (flags & FrameRecord::EVENTS) {
        const auto count = static_cast<uint16_t>(events);
        Put(&count, 2);
        for (const Engine::InputEvent& event : *frame.events) PutEvent(event);
    }
    if (flags & FrameRecord::NEW_SCREEN) {
        const Engine::Screen& s = frame.screen;
        for (int side : {s.width, s.height, s.drawableWidth, s.drawableHeight}) {
            const auto value = static_cast<int32_t>(side);
            Put(&value, 4);
        }
        const uint8_t state = static_cast<uint8_t>((s.fullScreen ? 1 : 0) | (s.focused ? 2 : 0));
        Put(&state, 1);
    }
    if (flags & FrameRecord::CHECKSUM) {
        Put(&frame.checksum, 8);
        ++_checksums;
    }
    _last = frame;
    // The event list belongs to the caller and may be refilled before the next call, so the copy
    // must not keep pointing at it.
    _last.events = nullptr;
    ++_frames;
    return true;
}

FrameReader::FrameReader(std::string_view bytes, float frameTime) : _bytes(bytes), _frameTime(frameTime) {}

bool FrameReader::Take(void* out, size_t size) {
    if (_bytes.size() - _at < size) return false;
    std::memcpy(out, _bytes.data() + _at, size);
    _at += size;
    return true;
}

bool FrameReader::TakeEvent(Engine::InputEvent& event) {
    uint8_t small[7];
    if (!Take(small, sizeof small) || !Take(&event.id, 8) || !Take(&event.position.x, 4) ||
        !Take(&event.position.y, 4) || !Take(&event.value, 4))
        return false;
    using Type = Engine::InputEventType;
    // The raw bytes are checked before they become enums. The type's bound is inclusive, as it
    // names the last value accepted, while the Count bounds are exclusive.
    if (small[0] > static_cast<uint8_t>(Type::QuitRequested) ||
        small[1] >= static_cast<uint8_t>(Engine::Key::Count) || small[3] > 1 ||
        small[4] >= static_cast<uint8_t>(Engine::PadButton::Count) ||
        small[5] >= static_cast<uint8_t>(Engine::PadAxis::Count))
        return false;
    event.type = static_cast<Type>(small[0]);
    event.key = static_cast<Engine::Key>(small[1]);
    event.modifiers = small[2];
    event.repeat = small[3] != 0;
    event.padButton = static_cast<Engine::PadButton>(small[4]);
    event.padAxis = static_cast<Engine::PadAxis>(small[5]);
    event.button = small[6];
    return Finite(event.position, LARGEST_POSITION) && std::fabs(event.value) <= LARGEST_POSITION;
}

bool FrameReader::TakeScreen(Engine::Screen& screen) {
    int32_t sides[4];
    uint8_t state = 0;
    if (!Take(sides, sizeof sides) || !Take(&state, 1) || state > 3) return false;
    for (int32_t side : sides)
        if (side < 0 || side > LARGEST_SIDE) return false;
    // Replays are recorded on the desktop, whose window has no safe-area insets.
    screen = Engine::Screen{.width = sides[0],
                            .height = sides[1],
                            .drawableWidth = sides[2],
                            .drawableHeight = sides[3],
                            .fullScreen = (state & 1) != 0,
                            .focused = (state & 2) != 0,
                            .safeArea = {}};
    return true;
}

// Returns End only between records; bytes that run out inside one are Damaged. After Damaged the
// position may stand in mid-record and `frame` may be half filled, so reading must stop there.
FrameReader::Result FrameReader::Next(FrameRecord& frame, Engine::InputEvents& events) {
    events.Clear();
    if (_at == _bytes.size()) return Result::End;
    uint8_t flags = 0;
    Take(&flags, 1);
    if (flags & ~FrameRecord::KNOWN_FLAGS) return Result::Damaged;
    // The first frame says what the window is.
    if (_at == 1 && !(flags & FrameRecord::NEW_SCREEN)) return Result::Damaged;
    // Unflagged sticks, pointer and screen carry over from the last frame. The frame time does
    // not: it goes back to the usual one, so one slow frame does not lengthen those after it.
    frame = _last;
    frame.delta = _frameTime;
    if ((flags & FrameRecord::OWN_DELTA) && !Take(&frame.delta, 4)) return Result::Damaged;
    // Negated so that a NaN fails too.
    if (!(frame.delta >= 0.0f && frame.delta <= FrameRecord::LONGEST_DELTA)) return Result::Damaged;
    if (flags & FrameRecord::NEW_STICKS)
        for (Engine::Vector2& stick : frame.sticks)
            if (!Take(&stick.x, 4) || !Take(&stick.y, 4) || !Finite(stick, FrameRecord::LARGEST_STICK))
                return Result::Damaged;
    if (flags & FrameRecord::NEW_POINTER) {
        uint8_t held = 0;
        if (!Take(&frame.pointer.x, 4) || !Take(&frame.pointer.y, 4) || !Take(&held, 1) || held > 1 ||
            !Finite(frame.pointer, LARGEST_POSITION))
            return Result::Damaged;
        frame.pointerHeld = held != 0;
    }
    if (flags & FrameRecord::EVENTS) {
        uint16_t count = 0;
        if (!Take(&count, 2) || count == 0 || count > FrameRecord::MAX_EVENTS) return Result::Damaged;
        for (uint16_t i = 0; i < count; ++i) {
            Engine::InputEvent event;
            if (!TakeEvent(event)) return Result::Damaged;
            events.Push(event);
        }
    }
    if ((flags & FrameRecord::NEW_SCREEN) && !TakeScreen(frame.screen)) return Result::Damaged;
    frame.padInUseLost = (flags & FrameRecord::PAD_LOST) != 0;
    frame.hasChecksum = (flags & FrameRecord::CHECKSUM) != 0;
    frame.checksum = 0;
    if (frame.hasChecksum && !Take(&frame.checksum, 8)) return Result::Damaged;
    // The frame borrows the caller's list, and the next call clears it.
    frame.events = &events;
    _last = frame;
    _last.events = nullptr;
    return Result::Frame;
}

} // namespace Quillfen::Replay
