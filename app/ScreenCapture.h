#pragma once

#include "content/screens/SessionScreens.h"

#include <ostream>
#include <string>

namespace Engine {
class RenderDevice;
class Runtime;
} // namespace Engine

namespace Quillfen::App {

// Pictures of a run's screens: after each frame, when another screen has come
// up than the last one pictured, what the window shows is written to the
// folder as "NN-name.png" (01-menu.png, 02-board.png, ...).
class ScreenCapture {
public:
    ScreenCapture(std::string folder, std::ostream& errors);

    // Call after each frame is drawn.
    void AfterFrame(Engine::Runtime& world, Engine::RenderDevice& device);
    int Written() const { return _written; }

private:
    std::string _folder;
    std::ostream& _errors;
    Content::SessionScreens::Screen _last = Content::SessionScreens::Screen::Other;
    int _written = 0;
    bool _failed = false;
};

} // namespace Quillfen::App
