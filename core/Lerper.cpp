#include "core/Lerper.h"

namespace General::Animation {

void Lerper::LerpFor(float duration, Callback onLerp, float timePassed) {
    _ticker.SetTimePassed(0.0f);
    // A run of no length (or a nonsense one) ends on its first update.
    _ticker.SetDuration(duration > 0.0f ? duration : 0.0f);
    _ticker.SetTimePassed(timePassed);
    _onLerp = std::move(onLerp);
    _isLerping = true;
}

bool Lerper::OnUpdate() {
    if (!_isLerping) return false;
    if (_onLerp) {
        const float duration = _ticker.Duration();
        _onLerp(duration > 0.0f ? _ticker.TimePassed() / duration : 1.0f);
    }
    if (_ticker.Tick()) {
        _isLerping = false;
        return true;
    }
    return false;
}

} // namespace General::Animation
