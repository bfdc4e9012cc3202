/*
 * Diverts the engine's log into a list from construction to destruction, then puts the earlier
 * sink back; the counting methods search that list. Captures that overlap must end in reverse
 * order of creation, because each restores the sink it replaced.
 */
#pragma once

#include "platform/log/Log.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Collects log lines while alive, so a test can check the game's fixed messages.
class LogCapture {
public:
    LogCapture() {
        _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(_previous)); }
    // The installed sink holds this object's address, and a copy would put the earlier sink back a
    // second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogLevel level, const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second == text;
        }));
    }
    int CountContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.second.find(part) != std::string::npos;
        }));
    }
    bool Empty() const { return lines.empty(); }
    void Clear() { lines.clear(); }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines;

private:
    Engine::Log::Sink _previous;
};

} // namespace Testing
