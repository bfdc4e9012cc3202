#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

struct ProcessResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a shell command and collects what it prints.
inline ProcessResult RunCommand(const std::string& command) {
    ProcessResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string Game() { return QUILLFEN_BINARY; }

// A folder below the system's temporary one for this process alone: other test
// programs on the machine may run the same case at the same time.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

} // namespace Testing
