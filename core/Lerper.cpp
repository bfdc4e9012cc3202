#include "core/Lerper.h"

namespace General::Animation {

void Lerper::LerpFor(float duration, Callback onLerp, float timePassed) {
    _ticker.SetTimePassed(0.0f);
    _ticker.SetDuration(duration);
    _ticker.SetTimePassed(timePassed);
    _onLerp = std::move(onLerp);
    _isLerping = true;
}

bool Lerper::OnUpdate() {
    if (!_isLerping) return false;
    if (_onLerp) _onLerp(_ticker.TimePassed() / _ticker.Duration());
    if (_ticker.Tick()) {
        _isLerping = false;
        return true;
    }
    return false;
}

} // namespace General::Animation
