#pragma once

#include <cstddef>

namespace Engine {

// Fixed-size blocks for coroutine frames, in a few size classes. Freed blocks
// go back to their class's free list, so once the game has warmed up (or after
// Reserve) starting a routine takes no memory from the heap. Game thread only.
class FramePool {
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
    // Makes sure `count` blocks of each size class are ready.
    static void Reserve(size_t count);
    // Blocks handed out by the heap fallback (frames bigger than the largest class).
    static size_t OversizedAllocations();
};

} // namespace Engine
