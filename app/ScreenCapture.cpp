/*
 * Follows which screen the world shows and saves the window's pixels once a new one has settled.
 * AfterFrame keeps the timer and decides; Write names and stores the picture.
 */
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

void ScreenCapture::AfterFrame(Engine::Runtime& world, Engine::RenderDevice& device, float realDelta) {
    using Screen = Content::SessionScreens::Screen;
    const Screen screen = Content::SessionScreens::Read(world);
    // The frame that brings a new screen starts its time at 0 and adds nothing to it.
    if (screen != _showing) {
        _showing = screen;
        _showingFor = 0.0f;
        return;
    }
    _showingFor += realDelta;
    // Only the last pictured screen is remembered: menu, game, menu gives three pictures, but a
    // game interrupted by Other gives one.
    if (screen == Screen::Other || screen == _pictured || _showingFor < SETTLE_SECONDS) return;
    // Set before Write, which takes the file's name from it.
    _pictured = screen;
    if (!_failed) Write(device);
}

void ScreenCapture::Write(Engine::RenderDevice& device) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%s.png", _written + 1, Content::SessionScreens::Name(_pictured));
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
