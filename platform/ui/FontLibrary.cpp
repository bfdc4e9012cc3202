/*
 * Holds the two faces for the whole process and hands out plain pointers to them, which stay valid
 * once a face is loaded.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/log/Log.h"

#include <memory>

namespace Engine {

namespace {
std::unique_ptr<Font> regular;
std::unique_ptr<Font> bold;
bool attempted = false;
} // namespace

bool FontLibrary::LoadDefaults(std::string& error, const std::string& folder) {
    attempted = true;
    SpriteAtlas& atlas = SpriteAtlas::Instance();
    if (!regular) regular = Font::Load(folder + "/" + REGULAR_FILE, atlas, error);
    if (!regular) return false;
    if (!bold) bold = Font::Load(folder + "/" + BOLD_FILE, atlas, error);
    return bold != nullptr;
}

const Font* FontLibrary::Get(bool wantBold) {
    // The flag is tested rather than the pointer, so a failed load is not repeated and logged for
    // every label.
    if (!attempted) {
        std::string error;
        if (!LoadDefaults(error)) Log::Error(error + " Text is not drawn.");
    }
    return wantBold ? bold.get() : regular.get();
}

} // namespace Engine
