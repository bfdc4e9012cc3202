#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Room for bytes reserved once, up front, and filled from the start. Where the
// system can, the room is address space only: a page costs memory once it is
// written, so a buffer sized for the longest run costs what a run writes, and
// nothing is taken from the heap. Elsewhere it is one heap block, never cleared.
class ReservedBytes {
public:
    explicit ReservedBytes(size_t capacity);
    ~ReservedBytes();
    ReservedBytes(const ReservedBytes&) = delete;
    ReservedBytes& operator=(const ReservedBytes&) = delete;

    uint8_t* Data() const { return _data; }
    size_t Capacity() const { return _capacity; }

private:
    uint8_t* _data = nullptr;
    size_t _capacity = 0;
    bool _mapped = false;
};

} // namespace Engine
