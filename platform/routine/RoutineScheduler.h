#pragma once

#include "platform/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// Runs the routines of one world. A routine's first step runs inside Start;
// afterwards Tick (once per frame, after the frame updates) resumes every
// routine whose wait is over, in the order the routines were started.
//
// A routine stopped while it is running (it deactivated its own object, say)
// is only marked; its frame is destroyed as soon as it suspends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(size_t capacity = 1024);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    void Tick();

    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return _liveCount; }

    static RoutineScheduler* Current();
    static void Install(RoutineScheduler* scheduler);

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t suspendedInFrame = 0;
        uint32_t generation = 1;
        bool live = false;
        bool inOrder = false;
        bool running = false;
        bool stopRequested = false;
    };

    uint32_t AcquireSlot();
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    bool IsReady(const Slot& slot);
    void Compact();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    // Slots of routines that ended while listed in _order: reused only after the
    // next compaction, so a slot never appears in _order twice.
    std::vector<uint32_t> _releasedSlots;
    std::vector<uint32_t> _order; // suspended routines in start order (ended ones linger until compacted)
    size_t _liveCount = 0;
    int _tickDepth = 0;
};

} // namespace Engine
