#include "app/ScreenCapture.h"

#include "platform/host/RenderDevice.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Quillfen::App {

ScreenCapture::ScreenCapture(std::string folder, std::ostream& errors)
    : _folder(std::move(folder)), _errors(errors) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
}

void ScreenCapture::AfterFrame(Engine::Runtime& world, Engine::RenderDevice& device) {
    using Content::SessionScreens;
    const SessionScreens::Screen screen = SessionScreens::Read(world);
    if (screen == _last || screen == SessionScreens::Screen::Other) return;
    _last = screen;
    if (_failed) return;
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%s.png", _written + 1, SessionScreens::Name(screen));
    const std::string path = (std::filesystem::path(_folder) / name).string();
    Engine::Image shot;
    if (!device.ReadPixels(shot) || !Engine::WritePng(path, shot)) {
        _errors << "quillfen: could not write the picture '" << path << "'; no more are taken\n";
        _failed = true;
        return;
    }
    ++_written;
}

} // namespace Quillfen::App
