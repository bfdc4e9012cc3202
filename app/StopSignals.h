#pragma once

namespace Quillfen::App {

// While alive, SIGINT, SIGTERM and SIGHUP ask a headless run to stop as if its
// time were up, so that it still prints its summary and writes its report (a
// window gets the same from its own quit event). The handler only notes the
// signal; the frame loop looks between two frames. Leaving restores what the
// signals did before, so a second one during the report ends the process.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int Received();
    static const char* Name(int signal);
};

} // namespace Quillfen::App
