/*
 * Slows the world for a stretch of real seconds and undoes it by one of two ways out. Begin arms a
 * wait that the caller's routine awaits, and Finish must follow once it runs out; Abandon cuts it
 * short without the end sound. Extend and SetPaused re-arm that same wait, so the routine already
 * waiting on it carries on.
 */
#include "game/BulletTime.h"

#include "audio/AudioManager.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <limits>

namespace Quillfen {

namespace {

using General::Animation::AnimatablePostProcessUtil;
using EventClipType = General::Audio::Enums::EventClipType;

void PlayBulletTimeSound(EventClipType eventType) {
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->Play(eventType);
}

} // namespace

void BulletTime::Begin(float seconds) {
    HoldTimeScale(seconds);
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->AnimateUpPostProcessing(_look, _lookSeconds);
    PlayBulletTimeSound(EventClipType::BulletTimeStart);
    _isOn = true;
    WaitFor(seconds);
}

void BulletTime::Extend(float seconds) {
    HoldTimeScale(seconds);
    WaitFor(seconds);
}

void BulletTime::Finish() {
    PlayBulletTimeSound(EventClipType::BulletTimeEnd);
    ReturnToNormalTime();
    _isOn = false;
    TakeOffLook();
}

void BulletTime::SetPaused(bool paused) {
    if (!_isOn) return;
    if (paused) {
        // Turns the end time into the time left: an end at 12 paused at 10.5 leaves 1.5, and
        // resuming at 40 moves the end to 41.5. A second pause in a row would subtract the clock
        // again, so callers must pass only changes.
        _endMark = std::max(0.0f, _endMark - Engine::Time::UnscaledTime());
        _endWait.Reset();
        // The longest possible wait keeps the routine from reaching Finish during the pause.
        _endWait.SetLength(std::numeric_limits<float>::max());
    } else {
        WaitFor(_endMark);
    }
}

void BulletTime::Abandon() {
    if (!_isOn) return;
    _isOn = false;
    ReturnToNormalTime();
    TakeOffLook();
}

// Only bullet time may lift the time-scale block; it sets it again at once, so no
// other slow motion gets in until bullet time is over.
void BulletTime::HoldTimeScale(float seconds) {
    TimeUtil* time = TimeUtil::Instance();
    if (!time) return;
    time->SetBlockChange(false);
    time->SetBulletTimeScale(seconds);
    time->SetBlockChange(true);
}

// Every routine waiting on the end starts counting these seconds afresh.
void BulletTime::WaitFor(float seconds) {
    _endMark = Engine::Time::UnscaledTime() + seconds;
    _endWait.Reset();
    _endWait.SetLength(seconds);
}

void BulletTime::ReturnToNormalTime() {
    if (TimeUtil* time = TimeUtil::Instance()) {
        // The block stays lifted from here on, so the slow motion of kills can take hold again.
        time->SetBlockChange(false);
        time->ResetTimeScale();
    }
}

void BulletTime::TakeOffLook() {
    if (AnimatablePostProcessUtil* postProcessing = AnimatablePostProcessUtil::Instance())
        postProcessing->AnimateDownPostProcessing(_look, _lookSeconds);
}

} // namespace Quillfen
