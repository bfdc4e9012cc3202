#include "audio/MusicDuck.h"

#include <algorithm>
#include <cmath>

namespace General::Audio {

void MusicDuck::OnBlast() {
    _blastLeft = BLAST_HOLD;
    _gain = std::min(_gain, Target());
}

void MusicDuck::SetBulletTime(bool on) {
    _inBulletTime = on;
    _gain = std::min(_gain, Target());
}

void MusicDuck::Reset() {
    _gain = 1.0f;
    _blastLeft = 0.0f;
    _inBulletTime = false;
}

float MusicDuck::Target() const {
    float target = 1.0f;
    if (_blastLeft > 0.0f) target = std::min(target, BLAST_GAIN);
    if (_inBulletTime) target = std::min(target, BULLET_TIME_GAIN);
    return target;
}

float MusicDuck::Advance(float realSeconds) {
    if (!(realSeconds > 0.0f)) return _gain;
    // The part of the frame after the hold ends is already on the way back.
    const float held = std::min(_blastLeft, realSeconds);
    _blastLeft -= held;
    const float target = Target();
    if (target <= _gain) {
        _gain = target;
        return _gain;
    }
    // The same curve whatever the frame rate.
    _gain = target + (_gain - target) * std::exp(-(realSeconds - held) / RELEASE);
    if (target - _gain < 1e-3f) _gain = target;
    return _gain;
}

} // namespace General::Audio
