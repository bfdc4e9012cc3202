#include "platform/backend/web/WebHost.h"

#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/web/WebAudioDevice.h"
#include "platform/log/Log.h"

#include <emscripten/emscripten.h>

namespace Engine {

namespace {
// JavaScript inside: clang-format would take it for C++.
// clang-format off
EM_JS(void, TellPageWindowOpened, (), {
    var page = Module.quillfenPage;
    page.startup = page.startup || {};
    page.startup.window = performance.now();
});
// clang-format on
} // namespace

std::unique_ptr<WebHost> WebHost::Create(std::string& error) {
    auto host = std::unique_ptr<WebHost>(new WebHost());
    host->_window = WebWindow::Open(host->_paths.PreferencePath(), error);
    if (!host->_window) return nullptr;
    TellPageWindowOpened();
    auto device = std::make_unique<GlRenderDevice>();
    if (!device->IsReady()) {
        error = "The renderer could not start in this browser (" + device->Error() + ").";
        return nullptr;
    }
    GlRenderDevice* renderer = device.get();
    host->_window->OnContextRestored([renderer] {
        renderer->RebuildAfterContextLoss();
        if (!renderer->IsReady()) Log::Error("The renderer could not start again: " + renderer->Error());
    });
    host->_device = std::move(device);
    return host;
}

// The renderer owns GL objects of the canvas's context: it goes first.
WebHost::~WebHost() { _device.reset(); }

std::unique_ptr<AudioDevice> WebHost::OpenAudioDevice() { return WebAudioDevice::OpenOrWarn(); }

} // namespace Engine
