/*
 * Keeps one shared deadline in unscaled time; a negative value means no count is running and the
 * next check starts one.
 */
#include "platform/routine/WaitObject.h"

#include "platform/time/Time.h"

namespace Engine {

bool WaitObject::KeepWaiting() {
    const double now = Time::UnscaledTimePrecise();
    if (_waitUntil < 0.0) _waitUntil = now + _length;
    const bool wait = now < _waitUntil;
    if (!wait) Reset();
    return wait;
}

void WaitObject::Restart() { _waitUntil = Time::UnscaledTimePrecise() + _length; }

} // namespace Engine
