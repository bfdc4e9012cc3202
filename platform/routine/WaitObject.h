#pragma once

#include "platform/routine/Routine.h"

namespace Engine {

// A reusable wait of `Length` real seconds, shared by any number of routines.
//
// Its count starts at the first check after it was reset (or made). Every
// waiting routine checks it once per frame. A check that finds the count over
// lets that routine go on and rewinds the object, so the next routine to check
// starts a fresh count with the length the object has then. Resetting it while
// routines wait restarts the count for all of them. Slow-motion requests and
// bullet time lean on exactly this: a newer request restarts the countdown of
// every older one still waiting.
class WaitObject {
public:
    explicit WaitObject(float length = 0.0f) : _length(length) {}

    float Length() const { return _length; }
    void SetLength(float length) { _length = length; }
    void Reset() { _waitUntil = -1.0; }
    // Restarts the count from this moment rather than from the next check: a
    // wait prolonged between checks ends its full length after the call.
    void Restart();

    // One check: true while the routine must keep waiting.
    bool KeepWaiting();

    // co_await on the object: checks once at once, then once per frame.
    struct Awaiter {
        WaitObject& object;
        bool await_ready() const { return !object.KeepWaiting(); }
        void await_suspend(Routine::Handle h) const noexcept {
            h.promise().wait = RoutineWait{RoutineWait::Kind::Object, 0.0, &object, {}};
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    float _length;
    double _waitUntil = -1.0;
};

} // namespace Engine
