/*
 * Builds the settings a window is opened with and later stores the window's state under the same
 * five keys. Later sources win: the defaults of Engine::SdlWindow::Settings, then the stored
 * values, then the command line. The keys are the only link from one run to the next, so changing
 * their text forgets what earlier runs stored.
 */
#include "app/RememberedWindow.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include <string>

namespace Quillfen::App {

namespace {

using Engine::SettingsStore;

constexpr const char* WIDTH_KEY = "WindowWidth";
constexpr const char* HEIGHT_KEY = "WindowHeight";
constexpr const char* X_KEY = "WindowX";
constexpr const char* Y_KEY = "WindowY";
constexpr const char* FULL_SCREEN_KEY = "WindowFullScreen";

bool IsWindowSide(int side) { return side >= MIN_WINDOW_SIDE && side <= MAX_WINDOW_SIDE; }

// The keys of the remembered size that no window can take, comma separated.
std::string UnusableSize(int width, int height) {
    std::string keys = IsWindowSide(width) ? "" : WIDTH_KEY;
    // The comma needs the std::string around it, as two C strings cannot be added. Two bad sides
    // give "WindowWidth, WindowHeight".
    if (!IsWindowSide(height)) keys += keys.empty() ? HEIGHT_KEY : std::string(", ") + HEIGHT_KEY;
    return keys;
}

void ReadSize(Engine::SdlWindow::Settings& settings) {
    const int width = SettingsStore::GetInt(WIDTH_KEY, settings.width);
    const int height = SettingsStore::GetInt(HEIGHT_KEY, settings.height);
    // One bad side drops both, so a stored width is never paired with a default height.
    if (const std::string keys = UnusableSize(width, height); !keys.empty()) {
        Engine::Log::Warning("Settings: " + keys + " held a size no window can take (" +
                             std::to_string(MIN_WINDOW_SIDE) + " to " + std::to_string(MAX_WINDOW_SIDE) +
                             "); the window opens at its default size.");
        return;
    }
    settings.width = width;
    settings.height = height;
}

} // namespace

Engine::SdlWindow::Settings RememberedWindow::Settings(const Options& options) {
    Engine::SdlWindow::Settings settings;
    // The width alone decides. When it is given, the stored size is not even read, so a bad one
    // gives no warning.
    if (options.width > 0) {
        settings.width = options.width;
        settings.height = options.height;
    } else {
        ReadSize(settings);
    }
    // Both keys must exist, because the fallback of 0 below could also be a real place.
    settings.hasPosition = SettingsStore::HasKey(X_KEY) && SettingsStore::HasKey(Y_KEY);
    settings.x = SettingsStore::GetInt(X_KEY, 0);
    settings.y = SettingsStore::GetInt(Y_KEY, 0);
    settings.fullScreen = SettingsStore::GetInt(FULL_SCREEN_KEY, 0) != 0;
    // An explicit false counts too, and overrides a stored full-screen window.
    if (options.fullScreen) settings.fullScreen = *options.fullScreen;
    settings.vsync = options.vsync;
    settings.mappingFolder = Engine::DataFolder::PersistentPath();
    return settings;
}

void RememberedWindow::Remember(Engine::SdlWindow& window) {
    const Engine::SdlWindow::Bounds bounds = window.WindowedBounds();
    SettingsStore::SetInt(WIDTH_KEY, bounds.width);
    SettingsStore::SetInt(HEIGHT_KEY, bounds.height);
    SettingsStore::SetInt(X_KEY, bounds.x);
    SettingsStore::SetInt(Y_KEY, bounds.y);
    SettingsStore::SetInt(FULL_SCREEN_KEY, window.GetScreen().fullScreen ? 1 : 0);
    SettingsStore::Save();
}

} // namespace Quillfen::App
