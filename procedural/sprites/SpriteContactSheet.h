#pragma once

// A picture of the game's sprites for people to judge: read back out of the
// atlas, tinted with the game's colours and composited on the arena's dark
// background with a rough bloom, the way the renderer will show them.
//
// Top row: the six grunts dressed as in play (spikes on the rim, the inner
// glow, the yellow gun barrel, the red area ring) at 128 px a unit; below it,
// the same six at 54 px a unit (a 1080p screen); then every sprite on its own.

#include "platform/render/Image.h"

#include <string>

namespace Engine {
class SpriteAtlas;
}

namespace Quillfen::Content {

class GameSprites;

class SpriteContactSheet {
public:
    // An opaque RGBA8 picture of the sprites `sprites` added to `atlas`.
    static Engine::Image Compose(const Engine::SpriteAtlas& atlas, const GameSprites& sprites);
    // The atlas as the renderer sees it after premultiplying, over the dark
    // background: the raw atlas is white under its alpha and shows nothing in a viewer.
    static Engine::Image AtlasPreview(const Engine::SpriteAtlas& atlas);
    // Writes `picture` as a PNG; false when the file cannot be written.
    static bool WritePng(const std::string& path, const Engine::Image& picture);
};

} // namespace Quillfen::Content
