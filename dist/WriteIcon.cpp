// Writes the game's icon as a PNG at one size: the build makes the desktop's
// hicolor icons with it. Usage: quillfen-write-icon PATH SIZE
#include "platform/render/PngFile.h"
#include "procedural/sprites/GameIcon.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using Quillfen::Content::GameIcon;
    if (argc != 3) {
        std::cerr << "usage: quillfen-write-icon PATH SIZE\n";
        return 2;
    }
    const std::string_view sizeText = argv[2];
    int size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < GameIcon::SMALLEST ||
        size > GameIcon::LARGEST) {
        std::cerr << "quillfen-write-icon: the size must be a whole number of pixels from "
                  << GameIcon::SMALLEST << " to " << GameIcon::LARGEST << ", not '" << sizeText << "'\n";
        return 2;
    }
    if (!Engine::WritePng(argv[1], GameIcon::Paint(size))) {
        std::cerr << "quillfen-write-icon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
