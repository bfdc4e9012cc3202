#pragma once

#include "platform/backend/sdl/SdlPaths.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/host/Host.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The desktop: an SDL window with its GL context, SDL's preference path, the
// SDL speaker, and a renderer the caller makes once the context exists (the
// GL renderer lives in a library of its own).
class SdlHost final : public Host {
public:
    // Makes the renderer for the window's current context; none, with the reason, on failure.
    using RenderDeviceFactory =
        std::function<std::unique_ptr<RenderDevice>(SdlWindow& window, std::string& error)>;

    // None, with a message for the player in `error`, when the window or the
    // renderer cannot be made. Without a mapping folder in the settings, the
    // preference path is searched for gamecontrollerdb.txt.
    static std::unique_ptr<SdlHost> Create(SdlWindow::Settings settings,
                                           const RenderDeviceFactory& makeDevice, std::string& error);
    ~SdlHost() override;

    Window& GetWindow() override { return *_window; }
    RenderDevice& GetRenderDevice() override { return *_device; }
    Paths& GetPaths() override { return _paths; }
    // The default speaker, opened on a thread of its own while the game goes on
    // (without one, the game plays silent after a warning in the log).
    std::unique_ptr<AudioDevice> OpenAudioDevice() override;
    bool IsHeadless() const override { return false; }

    SdlWindow& Sdl() { return *_window; }

private:
    SdlHost() = default;

    SdlPaths _paths;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<RenderDevice> _device;
};

} // namespace Engine
