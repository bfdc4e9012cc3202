/*
 * Sets the engine's time scale through a routine that applies it, waits, and calls ResetTimeScale
 * to restore the values cached in Awake. While _blockChange is set, the routine and the reset both
 * return without touching the time.
 */
#include "core/TimeUtil.h"

#include "platform/scene/PersistentInstance.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

Engine::Ref<TimeUtil> TimeUtil::_instance;

void TimeUtil::Awake() {
    if (!Engine::ClaimPersistentInstance(_instance, *this)) return;
    CacheInitialValues();
}

void TimeUtil::CacheInitialValues() {
    _originalTimeScale = Engine::Time::TimeScale();
    _originalFixedDeltaTime = Engine::Time::FixedDeltaTime();
    _timeScaleWait = Engine::WaitObject(0.0f);
}

void TimeUtil::SetTimeScale(float timeScale, float duration, int priority) {
    // An equal priority is let through; only a lower one is turned away.
    if (_blockChange || duration <= 0.01f || priority < _currentPriority) return;
    _currentPriority = priority;
    StartRoutine(SetTimeScaleRoutine(timeScale, duration));
}

void TimeUtil::SetBulletTimeScale(float duration) {
    StartRoutine(SetTimeScaleRoutine(_bulletTimeScale, duration));
    // Set after the start, because the routine gives up if it finds the flag already set.
    _blockChange = true;
}

Engine::Routine TimeUtil::SetTimeScaleRoutine(float timeScale, float duration) {
    if (_blockChange) co_return;
    Engine::Time::SetTimeScale(timeScale);
    // Scaling the step too keeps physics equally frequent in real time: at scale 0.25, a 0.02 s
    // step becomes 0.005 s.
    Engine::Time::SetFixedDeltaTime(_originalFixedDeltaTime * timeScale);
    _timeScaleWait.Reset();
    _timeScaleWait.SetLength(duration);
    co_await _timeScaleWait;
    ResetTimeScale();
}

void TimeUtil::ResetTimeScale() {
    if (_blockChange) return;
    _currentPriority = -1;
    Engine::Time::SetTimeScale(_originalTimeScale);
    Engine::Time::SetFixedDeltaTime(_originalFixedDeltaTime);
}
