#pragma once

// How a picture looks to eyes that lack one kind of cone, and without colour
// at all: the game's grunts must stay apart in every one of these. The
// dichromat views are Machado, Oliveira and Fernandes' (2009) simulation at
// full severity, applied in linear light.

#include "platform/render/Image.h"

#include <array>
#include <string_view>

namespace Quillfen::Content {

enum class Vision {
    Colour,
    Greyscale,
    Deuteranopia, // no green cones
    Protanopia,   // no red cones
    Tritanopia,   // no blue cones
};

class ColourVision {
public:
    static constexpr std::array<Vision, 5> ALL{Vision::Colour, Vision::Greyscale, Vision::Deuteranopia,
                                               Vision::Protanopia, Vision::Tritanopia};

    static std::string_view Name(Vision vision);
    // The sRGB picture as seen with `vision`; alpha is kept.
    static Engine::Image Seen(const Engine::Image& picture, Vision vision);
};

} // namespace Quillfen::Content
