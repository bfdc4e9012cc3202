/*
 * Checks a store of floats, colours and vectors keyed by property name: what a missing name reads
 * as, how a write adds or replaces an entry, how names turn into integer ids, and what happens
 * once the block is full. Each test fills a block of its own; ids come from a static call that
 * involves no block.
 */
#include "RenderTestSupport.h"
#include "platform/render/MaterialPropertyBlock.h"

#include <string>

namespace RenderTesting {
namespace {

TEST(MaterialPropertyBlock, AbsentPropertiesReadAsZero) {
    const MaterialPropertyBlock block;
    EXPECT_FALSE(block.HasProperty("Glow"));
    EXPECT_EQ(block.GetFloat("Glow"), 0.0f);
    EXPECT_EQ(block.GetColor("Glow"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(block.GetVector("Glow"), Vector4{});
}

TEST(MaterialPropertyBlock, SettingOnePropertyKeepsTheOthers) {
    MaterialPropertyBlock block;
    block.SetColor("Color_7D72CABA", {1, 0.5f, 0, 1});
    block.SetFloat("Vector1_25D93470", 0.25f);
    block.SetVector("Offset", {1, 2, 3, 4});
    block.SetFloat("Vector1_25D93470", 0.75f); // overwrite in place
    // Four writes under three names: the second float write reuses its entry, so the count stays
    // at 3.
    EXPECT_EQ(block.Count(), 3);
    EXPECT_EQ(block.GetColor("Color_7D72CABA"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(block.GetFloat("Vector1_25D93470"), 0.75f);
    EXPECT_EQ(block.GetVector("Offset"), (Vector4{1, 2, 3, 4}));
    block.Clear();
    EXPECT_FALSE(block.HasProperty("Offset"));
}

TEST(MaterialPropertyBlock, NamesMapToOneIdEachAndIdsWork) {
    const std::string built = std::string("Color_") + "7D72CABA"; // a different buffer, same name
    const int id = MaterialPropertyBlock::PropertyToId("Color_7D72CABA");
    EXPECT_GT(id, 0);
    EXPECT_EQ(MaterialPropertyBlock::PropertyToId(built), id);
    EXPECT_NE(MaterialPropertyBlock::PropertyToId("Color_7D72CABB"), id);
    MaterialPropertyBlock block;
    // Written by id and read back by name, so both forms have to reach the same entry.
    block.SetColor(id, {0, 1, 0, 1});
    EXPECT_EQ(block.GetColor(built), (Color{0, 1, 0, 1}));
}

TEST(MaterialPropertyBlock, AFullBlockRefusesNewNamesButStillUpdatesOldOnes) {
    Testing::LogCapture log;
    MaterialPropertyBlock block;
    // P0 up to P(CAPACITY - 1) take every place, so the next new name finds no room while P0 still
    // has its entry to update.
    for (int i = 0; i < MaterialPropertyBlock::CAPACITY; ++i) block.SetFloat("P" + std::to_string(i), 1.0f);
    block.SetFloat("OneTooMany", 2.0f);
    block.SetFloat("P0", 3.0f);
    EXPECT_EQ(block.Count(), MaterialPropertyBlock::CAPACITY);
    EXPECT_FALSE(block.HasProperty("OneTooMany"));
    EXPECT_EQ(block.GetFloat("P0"), 3.0f);
}

} // namespace
} // namespace RenderTesting
