/*
 * Serves coroutine frames from one free list per size class, with the links stored inside the free
 * blocks themselves. Allocate pops the head of a list, growing it by a chunk when it is empty, and
 * Free pushes the block back, so the last one freed is reused first. Chunks are kept until the
 * pool's static state is destroyed.
 */
#include "platform/routine/FramePool.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace Engine {

namespace {

constexpr std::array<size_t, 6> CLASS_SIZES = {128, 256, 512, 1024, 2048, 4096};
constexpr size_t BLOCKS_PER_CHUNK = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* head = nullptr;
    size_t available = 0;
};

struct PoolState {
    std::array<SizeClass, CLASS_SIZES.size()> classes;
    std::vector<void*> chunks;
    size_t oversized = 0;
    ~PoolState() {
        for (void* chunk : chunks) std::free(chunk);
    }
};

PoolState& Pools() {
    static PoolState state;
    return state;
}

// Picks the smallest class that fits: 300 bytes gives index 2 (512), while 4097 gives -1 and goes
// to the heap.
int ClassOf(size_t size) {
    for (size_t i = 0; i < CLASS_SIZES.size(); ++i)
        if (size <= CLASS_SIZES[i]) return static_cast<int>(i);
    return -1;
}

void Grow(int classIndex, size_t blocks) {
    const size_t blockSize = CLASS_SIZES[static_cast<size_t>(classIndex)];
    char* chunk = static_cast<char*>(std::malloc(blockSize * blocks));
    if (!chunk) throw std::bad_alloc();
    PoolState& state = Pools();
    state.chunks.push_back(chunk);
    SizeClass& sc = state.classes[static_cast<size_t>(classIndex)];
    // Blocks start at multiples of the class size, at least 128, so each keeps the alignment
    // malloc gave the chunk.
    for (size_t i = 0; i < blocks; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
        block->next = sc.head;
        sc.head = block;
    }
    sc.available += blocks;
}

} // namespace

void* FramePool::Allocate(size_t size) {
    const int classIndex = ClassOf(size);
    if (classIndex < 0) {
        ++Pools().oversized;
        return ::operator new(size);
    }
    SizeClass& sc = Pools().classes[static_cast<size_t>(classIndex)];
    if (!sc.head) Grow(classIndex, BLOCKS_PER_CHUNK);
    FreeBlock* block = sc.head;
    sc.head = block->next;
    --sc.available;
    return block;
}

// `size` must be the one given to Allocate, as it alone decides which list, or the heap, takes the
// block back.
void FramePool::Free(void* block, size_t size) {
    const int classIndex = ClassOf(size);
    if (classIndex < 0) {
        ::operator delete(block);
        return;
    }
    SizeClass& sc = Pools().classes[static_cast<size_t>(classIndex)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sc.head;
    sc.head = freed;
    ++sc.available;
}

void FramePool::Reserve(size_t count) {
    for (size_t i = 0; i < CLASS_SIZES.size(); ++i) {
        const size_t available = Pools().classes[i].available;
        // Only the shortfall is added: with 16 blocks free, a count of 20 grows the class by 4.
        if (available < count) Grow(static_cast<int>(i), count - available);
    }
}

size_t FramePool::OversizedAllocations() { return Pools().oversized; }

} // namespace Engine
