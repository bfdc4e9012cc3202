#pragma once

#include <string>

namespace Engine {

// Wall-clock figures of a run's start-up and shut-down, for --timings: when
// the first frame was shown and how long the phases that matter took. The
// clock starts when the program's own code first runs (the dynamic loader's
// work before that is not counted). Marks are kept in a fixed table, so taking
// them allocates nothing; a phase timed twice adds up.
class RunTimings {
public:
    // Milliseconds since the clock started.
    static double Now();

    // Times one phase from its construction to its end (or its destruction).
    class Phase {
    public:
        explicit Phase(const char* name);
        ~Phase() { End(); }
        Phase(const Phase&) = delete;
        Phase& operator=(const Phase&) = delete;
        void End();

    private:
        const char* _name;
        double _start;
        bool _ended = false;
    };

    // Adds `milliseconds` to the phase `name` (a literal: the table keeps the pointer).
    static void Add(const char* name, double milliseconds);
    // The first calls mark the first frame's start and its showing; later ones do nothing.
    static void FrameBegins();
    static void FirstFramePresented();
    // The last frame is over: what follows is the exit.
    static void ExitBegins();

    // "startup_ms=… first_frame_ms=… exit_ms=…" then each phase as name_ms=…, in the
    // order first timed. Start-up runs to the first frame's start, exit from the
    // end of the last frame to now.
    static std::string Line();

    // Forgets every mark (tests).
    static void Reset();
};

} // namespace Engine
