/*
 * Collects timing marks from all over the program into one table guarded by a mutex, and prints
 * them as a single line. A Phase measures itself and hands its duration to Add, which merges by
 * name. The frame and exit calls store moments on the same clock, and Line turns these into
 * figures when it is called. Every access to the table takes marksMutex, while Now needs no lock
 * because it only reads a constant start point.
 */
#include "platform/time/RunTimings.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are made, before main.
const Clock::time_point PROGRAM_START = Clock::now();

constexpr int MAX_PHASES = 32;

struct Mark {
    const char* name = nullptr;
    double milliseconds = 0.0;
};

// Start-up phases may run on several threads at once.
std::mutex marksMutex;

struct Marks {
    Mark phases[MAX_PHASES];
    int count = 0;
    // Negative means not taken yet; 0.0 would not do, since it is a possible reading of the clock.
    double firstFrameStart = -1.0;
    double firstFrame = -1.0;
    double exitStart = -1.0;
};

Marks& TheMarks() {
    static Marks marks;
    return marks;
}

void Append(std::string& line, const char* name, double milliseconds) {
    char part[96];
    // Only the first item goes without a leading space. A part longer than 95 characters is cut
    // off by snprintf.
    std::snprintf(part, sizeof part, "%s%s_ms=%.1f", line.empty() ? "" : " ", name, milliseconds);
    line += part;
}

} // namespace

double RunTimings::Now() {
    return std::chrono::duration<double, std::milli>(Clock::now() - PROGRAM_START).count();
}

RunTimings::Phase::Phase(const char* name) : _name(name), _start(Now()) {}

void RunTimings::Phase::End() {
    // The destructor calls End too, so without this check a phase ended by hand would be added
    // twice.
    if (_ended) return;
    _ended = true;
    Add(_name, Now() - _start);
}

void RunTimings::Add(const char* name, double milliseconds) {
    const std::lock_guard<std::mutex> lock(marksMutex);
    Marks& marks = TheMarks();
    // Names are compared by text, not by pointer, so equal literals from different source files
    // share one entry.
    for (int i = 0; i < marks.count; ++i)
        if (std::strcmp(marks.phases[i].name, name) == 0) {
            marks.phases[i].milliseconds += milliseconds;
            return;
        }
    // Once 32 different names are held, a new one is dropped, while those already in the table go
    // on adding up.
    if (marks.count < MAX_PHASES) marks.phases[marks.count++] = {name, milliseconds};
}

void RunTimings::FrameBegins() {
    const std::lock_guard<std::mutex> lock(marksMutex);
    Marks& marks = TheMarks();
    if (marks.firstFrameStart < 0.0) marks.firstFrameStart = Now();
}

void RunTimings::FirstFramePresented() {
    const std::lock_guard<std::mutex> lock(marksMutex);
    Marks& marks = TheMarks();
    if (marks.firstFrame < 0.0) marks.firstFrame = Now();
}

void RunTimings::ExitBegins() {
    const std::lock_guard<std::mutex> lock(marksMutex);
    // Unlike the two marks above, a repeated call overwrites the earlier one, so the exit counts
    // from the last call.
    TheMarks().exitStart = Now();
}

std::string RunTimings::Line() {
    const std::lock_guard<std::mutex> lock(marksMutex);
    const Marks& marks = TheMarks();
    const double now = Now();
    std::string line;
    // Before any frame has begun, start-up reads as the time so far. A first_frame of -1.0 means
    // that none was shown, and exit stays 0.0 until ExitBegins.
    Append(line, "startup", marks.firstFrameStart >= 0.0 ? marks.firstFrameStart : now);
    Append(line, "first_frame", marks.firstFrame >= 0.0 ? marks.firstFrame : -1.0);
    Append(line, "exit", marks.exitStart >= 0.0 ? now - marks.exitStart : 0.0);
    for (int i = 0; i < marks.count; ++i) Append(line, marks.phases[i].name, marks.phases[i].milliseconds);
    return line;
}

void RunTimings::Reset() {
    const std::lock_guard<std::mutex> lock(marksMutex);
    TheMarks() = Marks{};
}

} // namespace Engine
