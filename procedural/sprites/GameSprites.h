#pragma once

// Every sprite of the game, drawn in code at start-up and packed into the
// sprite atlas. Neon vector look: thin bright outlines over dim fills and soft
// glows, all greyscale so a renderer colour tints them (the grunts, bullets
// and particles take their colours from the game, not from the pictures).
//
// Sizes: PIXELS_PER_UNIT = 128, so the 1-unit craft is 128 px: about 54 px on a
// 1080p screen with the arena's orthographic size of 10, and still sharp at 4K
// or a 2x HiDPI display. Each picture's shape fills its nominal size and is
// ringed by a transparent MARGIN the outline shader draws its glow into, so a
// sprite's world size is its nominal size plus 2 * MARGIN pixels. The floor's
// grid cell is the exception: a seamless tile, drawn edge to edge.

#include "platform/math/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {
class SpriteAtlas;
}

namespace Quillfen::Content {

enum class SpriteId : uint8_t {
    Craft,
    // The grunts' saw blades, in the order of the grunt colours: green, purple,
    // yellow, blue, white, red.
    SawGreen,
    SawPurple,
    SawYellow,
    SawBlue,
    SawWhite,
    SawRed,
    SawHighlight, // inner glow drawn over a saw body
    AreaRing,     // the red grunt's explosion reach: radius 1 unit at scale 1
    Spike,        // sits on a saw's rim, pointing out along +y; pivot at its base
    PlayerBullet,
    GruntBullet,
    Glow,
    Spark,
    Dot,
    Ring,
    Arrow,
    Reticle,
    GunBarrel, // pivot at its base, the bright tip on +y
    StickBase,
    StickKnob,
    Panel,  // nine-sliced
    Button, // nine-sliced
    GridCell,
    Count,
};

class GameSprites {
public:
    static constexpr float PIXELS_PER_UNIT = 128.0f;
    static constexpr int MARGIN = 6;
    static constexpr int COUNT = static_cast<int>(SpriteId::Count);
    static constexpr int SAW_COUNT = 6;
    // The craft's tint where a picture shows it (the icon, the contact sheet).
    static constexpr Engine::Color CRAFT_TINT{0.7f, 1.0f, 1.1f, 1.0f};

    // How one sprite is laid out: its shape's size in units, the pivot and the
    // nine-slice borders (texels; zero for plain sprites).
    struct Layout {
        float width = 1.0f;
        float height = 1.0f;
        Engine::Vector2 pivot{0.5f, 0.5f};
        float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
        bool tiles = false; // a seamless tile: drawn edge to edge, no margin
    };

    // Draws every sprite and adds it to `atlas`. False when the atlas ran out
    // of room (the sprites that fitted are still there).
    bool Make(Engine::SpriteAtlas& atlas);
    // As Make, but the pictures are owed: they are drawn the first time the
    // atlas's pixels are read.
    bool MakeOwed(Engine::SpriteAtlas& atlas);

    Engine::Sprite Get(SpriteId id) const;
    // By name (as Name() gives it); the none sprite for an unknown name. A
    // search: look sprites up when building, not every frame.
    Engine::Sprite Find(std::string_view name) const;
    // The saw of grunt colour `index` (0 green .. 5 red).
    static SpriteId Saw(int index);

    static std::string_view Name(SpriteId id);
    static const Layout& LayoutOf(SpriteId id);
    // One sprite's picture, as Make() adds it.
    static Engine::Image Draw(SpriteId id);
    // The size in pixels of that picture.
    static void PictureSize(SpriteId id, int& width, int& height);
    // The same picture at another scale (the game's icon draws its sprites at
    // the icon's size); the lines stay as wide in units, the margin in pixels.
    static Engine::Image Draw(SpriteId id, float pixelsPerUnit);

private:
    bool Place(Engine::SpriteAtlas& atlas);
    void Paint(Engine::SpriteAtlas& atlas) const;

    std::array<Engine::Sprite, COUNT> _sprites{};
};

} // namespace Quillfen::Content
