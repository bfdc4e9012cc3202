#include "platform/backend/sdl/SdlHost.h"

#include "platform/backend/sdl/OpeningSdlAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/time/RunTimings.h"

namespace Engine {

std::unique_ptr<SdlHost> SdlHost::Create(SdlWindow::Settings settings, const RenderDeviceFactory& makeDevice,
                                         std::string& error) {
    auto host = std::unique_ptr<SdlHost>(new SdlHost());
    // `settings` is a copy, so the caller's own stays unchanged.
    if (settings.mappingFolder.empty()) settings.mappingFolder = host->_paths.PreferencePath();
    host->_window = SdlWindow::Open(settings, error);
    if (!host->_window) return nullptr;
    if (makeDevice) {
        std::string reason;
        host->_device = makeDevice(*host->_window, reason);
        if (!host->_device) {
            error = "The renderer could not start (" + reason +
                    "). Run with --headless to play without a window.";
            return nullptr;
        }
    }
    // Only an empty factory leads here.
    if (!host->_device) {
        error = "No renderer was given for the window.";
        return nullptr;
    }
    return host;
}

// The renderer owns GL objects of the window's context: it goes first.
SdlHost::~SdlHost() {
    RunTimings::Phase closingRenderer("gl_teardown");
    _device.reset();
    closingRenderer.End();
    const RunTimings::Phase closingWindow("window_teardown");
    _window.reset();
}

// Opened off the game thread: the first frame does not wait for the sound server.
std::unique_ptr<AudioDevice> SdlHost::OpenAudioDevice() { return std::make_unique<OpeningSdlAudioDevice>(); }

} // namespace Engine
