#pragma once

#include "platform/backend/web/WebPaths.h"
#include "platform/backend/web/WebWindow.h"
#include "platform/host/Host.h"

#include <memory>
#include <string>

namespace Engine {

// The browser: the page's canvas as the window with WebGL2, the GL renderer
// drawing through it with the shared shaders (their `#version 300 es`
// prelude), the page's speaker and the saved-data folder kept in IndexedDB.
class WebHost final : public Host {
public:
    // None, with a message for the player in `error`, when the page cannot draw.
    static std::unique_ptr<WebHost> Create(std::string& error);
    ~WebHost() override;

    Window& GetWindow() override { return *_window; }
    RenderDevice& GetRenderDevice() override { return *_device; }
    Paths& GetPaths() override { return _paths; }
    std::unique_ptr<AudioDevice> OpenAudioDevice() override;
    bool IsHeadless() const override { return false; }

    WebWindow& Web() { return *_window; }

private:
    WebHost() = default;

    WebPaths _paths;
    std::unique_ptr<WebWindow> _window;
    std::unique_ptr<RenderDevice> _device;
};

} // namespace Engine
