#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/host/Paths.h"
#include "platform/host/RenderDevice.h"
#include "platform/host/Window.h"

#include <memory>

namespace Engine {

// One of each thing the engine needs from the machine: a window with its
// events, a renderer, an audio device and the saved-data paths. The app picks
// the desktop host (SDL and GL) or the headless one; the engine sees only this.
class Host {
public:
    virtual ~Host() = default;
    virtual Window& GetWindow() = 0;
    virtual RenderDevice& GetRenderDevice() = 0;
    virtual Paths& GetPaths() = 0;
    // A device to play on, or none: the caller then plays on the virtual device.
    virtual std::unique_ptr<AudioDevice> OpenAudioDevice() = 0;
    virtual bool IsHeadless() const = 0;
};

} // namespace Engine
