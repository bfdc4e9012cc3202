#pragma once

#include "platform/ui/Font.h"

#include <string>

namespace Engine {

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, baked into the
// process's sprite atlas once. Start-up calls LoadDefaults and decides what a
// missing font means; a label that finds no font loaded asks for it itself,
// and without one draws nothing (the error is logged once).
class FontLibrary {
public:
    static constexpr const char* DEFAULT_FOLDER = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

    // False, with the error naming the file, when either face is missing or broken.
    static bool LoadDefaults(std::string& error, const std::string& folder = DEFAULT_FOLDER);
    // The face, loading the defaults on first use; null when it cannot be loaded.
    static const Font* Get(bool bold);
};

} // namespace Engine
