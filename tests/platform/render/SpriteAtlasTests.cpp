/*
 * Checks the list of patches a sprite atlas keeps of what was painted since the last
 * ForgetChanges. While the atlas holds its pixels, a patch is only a rectangle into them. After
 * ReleasePixels a patch carries its own pixels, until Clear gives the atlas its full image back.
 */
#include "platform/render/Image.h"
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace {

using namespace Engine;

Image Filled(int w, int h, uint8_t value) {
    Image image(w, h);
    for (uint8_t& byte : image.pixels) byte = value;
    return image;
}

TEST(SpriteAtlasChanges, EachPaintIsListedWhereItWentUntilForgotten) {
    SpriteAtlas atlas;
    // Emptied first so that the count of two below covers just these paints, whatever a new atlas
    // lists by itself.
    atlas.ForgetChanges();
    const Sprite a = atlas.Add("a", Filled(5, 3, 200), 1.0f);
    const Sprite b = atlas.Add("b", Filled(2, 7, 100), 1.0f);
    ASSERT_EQ(atlas.Changes().size(), 2u);
    for (const auto& [sprite, patch, w, h] :
         {std::tuple{a, atlas.Changes()[0], 5, 3}, std::tuple{b, atlas.Changes()[1], 2, 7}}) {
        const AtlasRegion& region = atlas.Region(sprite.id);
        // Region corners are fractions of the atlas side, so multiplying by SIZE gives the pixel
        // corner the patch must name.
        EXPECT_EQ(patch.x, static_cast<int>(region.u0 * SpriteAtlas::SIZE));
        EXPECT_EQ(patch.y, static_cast<int>(region.v0 * SpriteAtlas::SIZE));
        EXPECT_EQ(patch.width, w);
        EXPECT_EQ(patch.height, h);
        EXPECT_EQ(patch.pixels.width, 0) << "the atlas holds the pixels itself";
        EXPECT_EQ(atlas.Pixels().At(patch.x, patch.y)[0], sprite.id == a.id ? 200 : 100);
    }
    atlas.ForgetChanges();
    EXPECT_TRUE(atlas.Changes().empty());
}

TEST(SpriteAtlasChanges, OnceReleasedLaterPaintsKeepTheirOwnPixelsAndAClearHoldsAgain) {
    SpriteAtlas atlas;
    atlas.ReleasePixels();
    atlas.ForgetChanges();
    EXPECT_FALSE(atlas.HoldsPixels());
    EXPECT_TRUE(atlas.Pixels().pixels.empty());
    const Sprite late = atlas.Add("late", Filled(4, 6, 77), 1.0f);
    EXPECT_GT(late.size.x, 0.0f);
    ASSERT_EQ(atlas.Changes().size(), 1u);
    const SpriteAtlas::Patch& patch = atlas.Changes()[0];
    ASSERT_EQ(patch.pixels.width, 4);
    ASSERT_EQ(patch.pixels.height, 6);
    // The far corner of the 4 by 6 image, so a wrong size or row length would show here.
    EXPECT_EQ(patch.pixels.At(3, 5)[2], 77);
    EXPECT_TRUE(atlas.Pixels().pixels.empty());

    atlas.Clear();
    EXPECT_TRUE(atlas.HoldsPixels());
    EXPECT_EQ(atlas.Pixels().width, SpriteAtlas::SIZE);
}

} // namespace
