#include "procedural/sprites/GameIcon.h"
#include "procedural/sprites/GameSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using Quillfen::Content::GameIcon;
using Quillfen::Content::GameSprites;
using Quillfen::Content::SpriteId;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba At(const Engine::Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The summed colour of a square of the icon (fractions of its size from the
// top left), counting only the tinted light: pixels brighter than the floor
// and not burnt to white.
Rgba TintedLight(const Engine::Image& icon, float left, float top, float right, float bottom) {
    Rgba sum{0, 0, 0, 0};
    const auto pixel = [&](float f) { return static_cast<int>(f * static_cast<float>(icon.width)); };
    for (int y = pixel(top); y < pixel(bottom); ++y)
        for (int x = pixel(left); x < pixel(right); ++x) {
            const Rgba p = At(icon, x, y);
            if (std::max({p.r, p.g, p.b}) < 100 || std::min({p.r, p.g, p.b}) > 200) continue;
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + 1};
        }
    return sum;
}

// The desktop's sizes, and one beside them.
class GameIconSizes : public ::testing::TestWithParam<int> {};

TEST_P(GameIconSizes, AnOpaqueRoundedTileWithTheCraftBelowLeftAndTheGreenSawAboveRight) {
    const int size = GetParam();
    const Engine::Image icon = GameIcon::Paint(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);

    // The corners the rounding leaves are clear; the middle and the middle of each side are the tile.
    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 4>{{{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}})
        EXPECT_EQ(At(icon, x, y).a, 0) << x << "," << y;
    const int mid = size / 2, inside = size / 8;
    for (const auto& [x, y] : std::array<std::pair<int, int>, 5>{
             {{mid, mid}, {mid, inside}, {inside, mid}, {mid, size - 1 - inside}, {size - 1 - inside, mid}}})
        EXPECT_EQ(At(icon, x, y).a, 255) << x << "," << y;

    // The craft's light is cyan (blue and green over red, as much blue as
    // green), the saw's green. Ratios in percent, after the display's gamma.
    const Rgba craft = TintedLight(icon, 0.2f, 0.6f, 0.45f, 0.85f);
    ASSERT_GT(craft.a, 0);
    EXPECT_GT(craft.b * 100, craft.r * 115);
    EXPECT_GT(craft.g * 100, craft.r * 115);
    EXPECT_GT(craft.b * 100, craft.g * 95);
    const Rgba saw = TintedLight(icon, 0.62f, 0.15f, 0.85f, 0.35f);
    ASSERT_GT(saw.a, 0);
    EXPECT_GT(saw.g * 100, saw.r * 140);
    EXPECT_GT(saw.g * 100, saw.b * 115);
}

TEST_P(GameIconSizes, ItsEdgeIsStraightAlphaSoItKeepsTheRimsBrightnessWhereItFades) {
    // Premultiplied colour would darken the fading edge to a grey fringe on a light panel.
    const Engine::Image icon = GameIcon::Paint(GetParam());
    int fading = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const Rgba p = At(icon, x, y);
            if (p.a == 0 || p.a == 255) continue;
            ++fading;
            EXPECT_GE(std::max({p.r, p.g, p.b}), 60) << x << "," << y << " alpha " << p.a;
        }
    EXPECT_GT(fading, 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, GameIconSizes, ::testing::Values(16, 24, 32, 48, 64, 128, 256, 512));

TEST(GameIcon, ASizeOutsideTheRangeIsPaintedAtTheNearestEnd) {
    EXPECT_EQ(GameIcon::Paint(0).width, GameIcon::SMALLEST);
    EXPECT_EQ(GameIcon::Paint(-3).height, GameIcon::SMALLEST);
    EXPECT_EQ(GameIcon::Paint(GameIcon::LARGEST + 1).width, GameIcon::LARGEST);
}

TEST(GameIcon, ASpriteDrawnAtAnotherScaleCoversTheSameShareOfItsShape) {
    // The icon draws sprites at its own size: their lines must scale with them.
    for (SpriteId id : {SpriteId::Craft, SpriteId::SawGreen, SpriteId::Spike, SpriteId::PlayerBullet}) {
        double share[2] = {};
        const float scales[2] = {GameSprites::PIXELS_PER_UNIT, 3.0f * GameSprites::PIXELS_PER_UNIT};
        for (int k = 0; k < 2; ++k) {
            const Engine::Image picture = GameSprites::Draw(id, scales[k]);
            double cover = 0.0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) cover += picture.At(x, y)[3] / 255.0;
            share[k] = cover / (static_cast<double>(scales[k]) * static_cast<double>(scales[k]));
        }
        EXPECT_NEAR(share[1] / share[0], 1.0, 0.06) << GameSprites::Name(id);
    }
}

} // namespace
