#pragma once

#include <string>

namespace Engine {
class FrameStatistics;
}

namespace Quillfen::App {

// The line --stats prints on exit.
std::string StatsLine(const Engine::FrameStatistics& statistics);

} // namespace Quillfen::App
