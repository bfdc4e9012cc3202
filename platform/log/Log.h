#pragma once

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel {
    Info,
    Warning,
    Error
};

// The engine's log. Lines go to standard error unless a sink is installed
// (tests capture lines this way to check the game's fixed messages).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Installs a sink and returns the one it replaced. An empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Info lines are hidden unless verbose (the game's own fixed texts are warnings and errors).
    static void SetVerbose(bool verbose);
};

} // namespace Engine
