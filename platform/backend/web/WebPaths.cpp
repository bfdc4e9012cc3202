#include "platform/backend/web/WebPaths.h"

#include "platform/log/Log.h"

#include <emscripten/emscripten.h>

namespace Engine {

namespace {
// JavaScript inside: clang-format would take it for C++.
// clang-format off
EM_JS(bool, SaveFolderPersists, (), { return !!(Module.quillfenSave && Module.quillfenSave.persistent); });
// clang-format on
} // namespace

std::string WebPaths::PreferencePath() {
    if (!_told && !SaveFolderPersists()) {
        _told = true;
        Log::Warning("This browser keeps no saved data: scores and settings last until the page closes.");
    }
    return FOLDER;
}

} // namespace Engine
