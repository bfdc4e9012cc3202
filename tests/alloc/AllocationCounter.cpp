/*
 * Replaces global new and delete with malloc and free, counting allocations while the calling
 * thread's flag is set.
 */
#include "alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The flag is per thread but the total is shared, so a Start on a second thread would zero the
// first one's count.
thread_local bool counting = false;
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure, so an empty request asks for one
    // byte.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// Forwards to the single form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace Testing {

void AllocationCounter::Start() {
    allocations = 0;
    counting = true;
}

long AllocationCounter::Stop() {
    counting = false;
    return allocations.load();
}

} // namespace Testing
