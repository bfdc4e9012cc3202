#pragma once

#include "platform/backend/headless/HeadlessPaths.h"
#include "platform/backend/headless/HeadlessRenderDevice.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/host/Host.h"

namespace Engine {

// No window, no GPU, no speaker: a scripted window, a render device that keeps
// counts, temporary (or given) saved-data paths, and no audio device, so the
// caller plays on the virtual one.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(std::string dataFolder = {}) : _paths(std::move(dataFolder)) {}

    Window& GetWindow() override { return _window; }
    RenderDevice& GetRenderDevice() override { return _device; }
    Paths& GetPaths() override { return _paths; }
    std::unique_ptr<AudioDevice> OpenAudioDevice() override { return nullptr; }
    bool IsHeadless() const override { return true; }

    HeadlessWindow& Headless() { return _window; }
    HeadlessRenderDevice& Recorder() { return _device; }

private:
    HeadlessWindow _window;
    HeadlessRenderDevice _device;
    HeadlessPaths _paths;
};

} // namespace Engine
