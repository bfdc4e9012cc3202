#pragma once

// The game's icon: the craft firing at a green saw grunt over a tile of the
// arena's floor, painted from the game's own sprites at any size. The desktop
// icons, the window's icon and the web page's icons are all this one picture.

#include "platform/render/Image.h"

namespace Quillfen::Content {

class GameIcon {
public:
    static constexpr int SMALLEST = 16;
    static constexpr int LARGEST = 1024;

    // A size x size straight-alpha RGBA8 picture (not premultiplied): opaque on
    // the rounded tile, clear in the corners its rounding leaves. A size
    // outside SMALLEST..LARGEST is painted at the nearest of the two.
    static Engine::Image Paint(int size);
};

} // namespace Quillfen::Content
