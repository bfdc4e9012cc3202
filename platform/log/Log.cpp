/*
 * Sends each line through Write, which hands it to the installed sink or else prints it to
 * standard error. The sink and the verbose flag are process-wide and have no lock.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace Engine {

namespace {

// A function-local static is built on first use, so logging during static initialisation works.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // Applies only to standard error; a sink receives info lines regardless.
    if (level == LogLevel::Info && !Verbose()) return;
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

} // namespace Engine
