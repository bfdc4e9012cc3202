#pragma once

namespace Testing {

// Counts the heap allocations the calling thread makes between Start and Stop.
// Each allocation program links AllocationCounter.cpp, which replaces the
// global operator new; other threads (the sound worker) are not counted.
class AllocationCounter {
public:
    static void Start();
    // The allocations since Start.
    static long Stop();
};

} // namespace Testing
