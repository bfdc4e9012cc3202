#pragma once

#include "platform/routine/FramePool.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class WaitObject;

// Identifies a started routine; reads as finished once the routine has ended.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

// What a suspended routine waits for. Checked once per frame, in the frames
// after the one in which the routine suspended.
struct RoutineWait {
    enum class Kind : uint8_t {
        None,
        NextFrame,
        ScaledUntil,
        UnscaledUntil,
        Object,
        Routine
    };
    Kind kind = Kind::None;
    double until = 0.0;
    WaitObject* object = nullptr;
    RoutineHandle routine;
};

// The return type of a routine: a C++ coroutine that co_awaits the waits below.
// Frames come from the FramePool, never straight from the heap.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, size_t size) { FramePool::Free(block, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Awaitables. Each records its wait in the routine's promise and suspends.
namespace Detail {
template <RoutineWait::Kind K> struct TimedWait {
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{K, until, nullptr, {}};
    }
    void await_resume() const noexcept {}
};
} // namespace Detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, nullptr, {}};
    }
    void await_resume() const noexcept {}
};

// Waits for `seconds` of scaled game time.
Detail::TimedWait<RoutineWait::Kind::ScaledUntil> WaitSeconds(float seconds);
// Waits for `seconds` of real time.
Detail::TimedWait<RoutineWait::Kind::UnscaledUntil> WaitSecondsRealtime(float seconds);

// Waits until another routine has ended.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0, nullptr, routine};
    }
    void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(RoutineHandle handle) { return WaitRoutine{handle}; }

} // namespace Engine
