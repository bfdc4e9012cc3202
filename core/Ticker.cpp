/*
 * Expiry is tested before the delta is added, so a 1 s timer ticked by 0.5 s first reports it on
 * the third call.
 */
#include "core/Ticker.h"

#include "platform/time/Time.h"

namespace General {

bool Ticker::Tick() { return UpdateTime(Engine::Time::DeltaTime()); }

bool Ticker::TickRealTime() { return UpdateTime(Engine::Time::UnscaledDeltaTime()); }

bool Ticker::UpdateTime(float deltaTime) {
    const bool expired = _timePassed >= _duration;
    if (expired && _resetOnExpire) _timePassed = 0.0f;
    _timePassed += deltaTime;
    return expired;
}

} // namespace General
