/*
 * Keeps each started routine in a slot and resumes it when its wait is over. Start takes over the
 * coroutine frame, runs the first step through Resume and lists the slot in _order if the routine
 * is still alive; Tick then walks that list. Finish ends a routine, and Compact later drops its
 * entry and frees the slot. Handles pair a slot with its generation, so a handle to an ended
 * routine still reads as finished after the slot is reused.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Engine {

namespace {
RoutineScheduler* installedScheduler = nullptr;
} // namespace

RoutineScheduler* RoutineScheduler::Current() { return installedScheduler; }
void RoutineScheduler::Install(RoutineScheduler* scheduler) { installedScheduler = scheduler; }

bool RoutineHandle::IsRunning() const {
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler && scheduler->IsRunning(*this);
}

// The deadline is fixed when this is called, not at the co_await: called at 10.0 with 2 seconds,
// the wait is over at the first check at or after 12.0.
Detail::TimedWait<RoutineWait::Kind::ScaledUntil> WaitSeconds(float seconds) {
    return {Time::TimeSinceStartPrecise() + seconds};
}

Detail::TimedWait<RoutineWait::Kind::UnscaledUntil> WaitSecondsRealtime(float seconds) {
    return {Time::UnscaledTimePrecise() + seconds};
}

RoutineScheduler::RoutineScheduler(size_t capacity) {
    _slots.reserve(capacity + 1);
    _slots.emplace_back(); // slot 0 means "no routine"
    _freeSlots.reserve(capacity);
    _releasedSlots.reserve(capacity);
    _order.reserve(capacity);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (installedScheduler == this) installedScheduler = nullptr;
}

uint32_t RoutineScheduler::AcquireSlot() {
    if (!_freeSlots.empty()) {
        const uint32_t index = _freeSlots.back();
        _freeSlots.pop_back();
        return index;
    }
    _slots.emplace_back();
    return static_cast<uint32_t>(_slots.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint32_t index = AcquireSlot();
    Slot& slot = _slots[index];
    slot.handle = handle;
    slot.owner = owner;
    slot.live = true;
    slot.inOrder = false;
    slot.running = false;
    slot.stopRequested = false;
    ++_liveCount;
    if (owner) ++owner->_routineCount;
    const RoutineHandle result{index, slot.generation};
    // The first step may start other routines or end this one, so the slot is looked up afresh
    // afterwards.
    Resume(index);
    if (_slots[index].live) {
        _slots[index].inOrder = true;
        _order.push_back(index);
    }
    return result;
}

void RoutineScheduler::Resume(uint32_t index) {
    Slot& slot = _slots[index];
    slot.running = true;
    slot.handle.resume();
    // `slot` may have moved if a nested Start grew the slot table.
    Slot& after = _slots[index];
    // Cleared before Finish, which would otherwise only mark the routine again.
    after.running = false;
    after.suspendedInFrame = Time::FrameCount();
    if (after.handle.done() || after.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.live) return;
    if (slot.running) {
        slot.stopRequested = true;
        return;
    }
    Routine::Handle handle = slot.handle;
    Component* owner = slot.owner;
    slot.handle = {};
    slot.live = false;
    // Makes existing handles to this routine stale: {3, 1} no longer matches once slot 3 is at
    // generation 2.
    ++slot.generation;
    (slot.inOrder ? _releasedSlots : _freeSlots).push_back(index);
    --_liveCount;
    if (owner) --owner->_routineCount;
    // Comes last because destructors inside the frame may call back into the scheduler, which by
    // then has the slot, the counts and the generation settled.
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) Finish(handle.slot);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // A null owner skips this shortcut, and the scan then ends the routines that have no owner.
    if (owner && owner->_routineCount == 0) return;
    // Scans every slot, not just _order: a routine still in its first step is not listed yet.
    for (uint32_t index = 1; index < _slots.size(); ++index)
        if (_slots[index].live && _slots[index].owner == owner) Finish(index);
}

void RoutineScheduler::StopAll() {
    for (uint32_t index = 1; index < _slots.size(); ++index)
        if (_slots[index].live) Finish(index);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.slot == 0 || handle.slot >= _slots.size()) return false;
    const Slot& slot = _slots[handle.slot];
    return slot.live && slot.generation == handle.generation && !slot.stopRequested;
}

bool RoutineScheduler::IsReady(const Slot& slot) {
    // A routine suspended in frame 10 is not considered before frame 11, even if its wait is
    // already over.
    if (slot.suspendedInFrame >= Time::FrameCount()) return false;
    const RoutineWait& wait = slot.handle.promise().wait;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledUntil: return Time::TimeSinceStartPrecise() >= wait.until;
    case RoutineWait::Kind::UnscaledUntil: return Time::UnscaledTimePrecise() >= wait.until;
    case RoutineWait::Kind::Object: return !wait.object->KeepWaiting();
    // If the awaited routine ends earlier in the same pass, the waiter can resume in that pass
    // too; if it is listed behind the waiter, the waiter goes on in a later one.
    case RoutineWait::Kind::Routine: return !IsRunning(wait.routine);
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++_tickDepth;
    // Routines started during this pass were suspended in this frame and are skipped by IsReady.
    for (size_t i = 0; i < _order.size(); ++i) {
        const uint32_t index = _order[i];
        Slot& slot = _slots[index];
        if (!slot.live || slot.running) continue;
        if (IsReady(slot)) Resume(index);
    }
    --_tickDepth;
    if (_tickDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (_releasedSlots.empty()) return;
    size_t write = 0;
    for (const uint32_t index : _order) {
        if (_slots[index].live)
            _order[write++] = index;
        else
            _slots[index].inOrder = false;
    }
    _order.resize(write);
    // With 3, 5, 7 listed and 5 ended, the list is already down to 3, 7 when slot 5 becomes free
    // for reuse.
    _freeSlots.insert(_freeSlots.end(), _releasedSlots.begin(), _releasedSlots.end());
    _releasedSlots.clear();
}

} // namespace Engine
