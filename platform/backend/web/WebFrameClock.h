#pragma once

namespace Engine {

// The real time between two frames of the page. Browsers stop calling a
// hidden tab's frames; the time it spent hidden is left out, so a player who
// comes back finds the game where it was rather than a quarter second on.
class WebFrameClock {
public:
    // A stall (a busy phone, a debugger) must not become one huge frame.
    static constexpr float LONGEST_FRAME = 0.25f;

    // Seconds since the last call (0 on the first).
    float Next();

private:
    double _last = -1.0;
};

} // namespace Engine
