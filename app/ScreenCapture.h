#pragma once

#include "content/canvases/SessionScreens.h"

#include <ostream>
#include <string>

namespace Engine {
class RenderDevice;
class Runtime;
} // namespace Engine

namespace Quillfen::App {

// Pictures of a run's screens: once another screen than the last one pictured
// has been up for a moment (the scenes come out of the dark over 3 seconds),
// what the window shows is written to the folder as "NN-name.png"
// (01-menu.png, 02-board.png, ...).
class ScreenCapture {
public:
    // Real seconds a screen is up before it is pictured.
    static constexpr float SETTLE_SECONDS = 3.2f;

    ScreenCapture(std::string folder, std::ostream& errors);

    // Call after each frame of `realDelta` seconds is drawn.
    void AfterFrame(Engine::Runtime& world, Engine::RenderDevice& device, float realDelta);
    int Written() const { return _written; }

private:
    std::string _folder;
    std::ostream& _errors;
    void Write(Engine::RenderDevice& device);

    Content::SessionScreens::Screen _showing = Content::SessionScreens::Screen::Other;
    Content::SessionScreens::Screen _pictured = Content::SessionScreens::Screen::Other;
    float _showingFor = 0.0f;
    int _written = 0;
    bool _failed = false;
};

} // namespace Quillfen::App
