#include "platform/memory/ReservedBytes.h"

#include <new>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Engine {

ReservedBytes::ReservedBytes(size_t capacity) : _capacity(capacity) {
    if (capacity == 0) return;
#if !defined(__EMSCRIPTEN__)
    void* room = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room != MAP_FAILED) {
        _data = static_cast<uint8_t*>(room);
        _mapped = true;
        return;
    }
#endif
    // The browser's memory is one growable heap: a reservation there is a block.
    _data = new uint8_t[capacity];
}

ReservedBytes::~ReservedBytes() {
#if !defined(__EMSCRIPTEN__)
    if (_mapped) {
        munmap(_data, _capacity);
        return;
    }
#endif
    delete[] _data;
}

} // namespace Engine
