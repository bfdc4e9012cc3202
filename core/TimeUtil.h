#pragma once

#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The only writer of the global time scale. Gameplay asks it for short slow
// motions by priority; bullet time can lock out every other request until the
// game manager lifts the block. The physics step is scaled with the time scale,
// so the number of physics steps per real second stays the same.
//
// All slow-motion requests share one real-time countdown: an accepted request
// restarts it for every routine still waiting on it, so the scale returns to
// normal `duration` real seconds after the last accepted request, and an older
// request can never cut a newer slow motion short.
class TimeUtil : public Engine::Component {
public:
    explicit TimeUtil(float bulletTimeScale = 0.25f) : _bulletTimeScale(bulletTimeScale) {}

    static TimeUtil* Instance() { return _instance.Get(); }

    void SetTimeScale(float timeScale, float duration, int priority);
    void SetBulletTimeScale(float duration);
    void ResetTimeScale();

    bool BlockChange() const { return _blockChange; }
    void SetBlockChange(bool value) { _blockChange = value; }

    int CurrentPriority() const { return _currentPriority; }

    void Awake() override;

private:
    void CacheInitialValues();
    Engine::Routine SetTimeScaleRoutine(float timeScale, float duration);

    static Engine::Ref<TimeUtil> _instance;

    float _bulletTimeScale;
    float _originalTimeScale = 1.0f;
    float _originalFixedDeltaTime = 0.02f;
    Engine::WaitObject _timeScaleWait{0.0f};
    int _currentPriority = -1;
    bool _blockChange = false;
};
