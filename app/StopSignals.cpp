/*
 * Replaces the handlers of three signals while an object lives, and notes the latest signal in a
 * variable that Received reads. That variable and the saved handlers belong to the whole process,
 * so only one object may be alive at a time.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace Quillfen::App {

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int STOP_SIGNAL_COUNT = sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0];

// The type that the language lets a signal handler write.
volatile std::sig_atomic_t received = 0;
struct sigaction previous[STOP_SIGNAL_COUNT];

extern "C" void NoteStopSignal(int signal) { received = signal; }

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so that a signal arriving during setup is kept.
    received = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) sigaction(STOP_SIGNALS[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) sigaction(STOP_SIGNALS[i], &previous[i], nullptr);
}

int StopSignals::Received() { return received; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace Quillfen::App
