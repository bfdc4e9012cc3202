#pragma once

namespace General {

// A countdown advanced by its owner once per update. It reports expiry on the
// first call made after its time has reached Duration; that call's own time
// already counts toward the next period (any overshoot is dropped).
class Ticker {
public:
    Ticker() = default;
    Ticker(float duration, bool resetOnExpire) : _duration(duration), _resetOnExpire(resetOnExpire) {}

    // Advances by the scaled delta; true when the timer had expired.
    bool Tick();
    // Advances by the real frame time; true when the timer had expired.
    bool TickRealTime();
    void Reset() { _timePassed = 0.0f; }

    float TimePassed() const { return _timePassed; }
    void SetTimePassed(float value) { _timePassed = value; }
    bool ResetOnExpire() const { return _resetOnExpire; }
    void SetResetOnExpire(bool value) { _resetOnExpire = value; }
    float Duration() const { return _duration; }
    void SetDuration(float value) { _duration = value; }

private:
    bool UpdateTime(float deltaTime);

    float _timePassed = 0.0f;
    float _duration = 0.0f;
    bool _resetOnExpire = false;
};

} // namespace General
