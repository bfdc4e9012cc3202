#pragma once

#include "effects/AnimatablePostProcessParameters.h"
#include "platform/routine/WaitObject.h"

namespace Quillfen {

// Bullet time as the world sees it: the slow time scale that only it may lift,
// the screen's grading, the sounds of its start and end, and its end counted in
// real seconds, held while the game is paused. The game manager's routine
// begins it, waits for its end and finishes it; the craft's real time and the
// score level around it are the manager's.
class BulletTime {
public:
    // `look` grades the screen; it takes `lookSeconds` to come and to go.
    BulletTime(const General::Animation::AnimatablePostProcessParameters& look, float lookSeconds)
        : _look(look), _lookSeconds(lookSeconds) {}

    bool IsOn() const { return _isOn; }
    // Slows time, grades the screen and ends `seconds` real seconds from now.
    void Begin(float seconds);
    // Ends `seconds` from now instead, sooner or later than before, with no second start.
    void Extend(float seconds);
    // What the routine waits on until the end.
    Engine::WaitObject& End() { return _endWait; }
    // Back to normal time and look, with the end's sound.
    void Finish();
    // While paused, what is left of it waits.
    void SetPaused(bool paused);
    // The scene goes in the middle of it: the run-long time scale and screen
    // must not carry it into the next scene. Nothing happens when it is off.
    void Abandon();

private:
    void HoldTimeScale(float seconds);
    void WaitFor(float seconds);
    void ReturnToNormalTime();
    void TakeOffLook();

    General::Animation::AnimatablePostProcessParameters _look;
    float _lookSeconds;
    bool _isOn = false;
    Engine::WaitObject _endWait{1.0f};
    // The real time at which it ends; while paused, the time left of it.
    float _endMark = 0.0f;
};

} // namespace Quillfen
