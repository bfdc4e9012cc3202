/*
 * Checks the static layer table: names for the layers 0 to 31, masks built from layers or names,
 * and the reset to defaults. No scene objects are needed; the fixture is used because its teardown
 * resets the table, which would otherwise carry names and blocked pairs into later tests.
 */
#include "PhysicsTestSupport.h"
#include "support/LogCapture.h"

namespace PhysicsTesting {
namespace {

using PhysicsLayerTable = PhysicsFixture;

TEST_F(PhysicsLayerTable, NamesAreUniqueAndLookedUpBothWays) {
    EXPECT_EQ(PhysicsLayers::LayerFromName("Default"), 0);
    EXPECT_EQ(PhysicsLayers::LayerFromName("Enemy"), -1);
    EXPECT_EQ(PhysicsLayers::LayerFromName(""), -1) << "unnamed layers are not found by an empty name";
    PhysicsLayers::SetLayerName(8, "Enemy");
    PhysicsLayers::SetLayerName(31, "Bullet");
    EXPECT_EQ(PhysicsLayers::LayerFromName("Enemy"), 8);
    EXPECT_EQ(PhysicsLayers::LayerFromName("Bullet"), 31);
    EXPECT_EQ(PhysicsLayers::NameOfLayer(8), "Enemy");
    EXPECT_EQ(PhysicsLayers::NameOfLayer(9), "");

    PhysicsLayers::SetLayerName(9, "Enemy"); // a name moves rather than being shared
    EXPECT_EQ(PhysicsLayers::LayerFromName("Enemy"), 9);
    EXPECT_EQ(PhysicsLayers::NameOfLayer(8), "");

    Testing::LogCapture log;
    // 32 and -1 are the nearest values outside the table. Both calls must leave it unchanged and
    // log once each, while the lookup of layer 32 below returns an empty name without adding to
    // that count.
    PhysicsLayers::SetLayerName(32, "Nowhere");
    PhysicsLayers::SetLayerName(-1, "Nowhere");
    EXPECT_EQ(PhysicsLayers::LayerFromName("Nowhere"), -1);
    EXPECT_EQ(PhysicsLayers::NameOfLayer(32), "");
    EXPECT_EQ(log.CountContaining("out of range"), 2);
}

TEST_F(PhysicsLayerTable, MasksFromLayersAndNames) {
    PhysicsLayers::SetLayerName(4, "Player");
    PhysicsLayers::SetLayerName(31, "Wall");
    const LayerMask mask = LayerMask::FromNames({"Player", "Wall"});
    EXPECT_EQ(mask.Value(), (1u << 4) | (1u << 31));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    // Shifting a 32-bit value by 32 or by a negative amount is undefined in C++, so a mask has to
    // check the range before it tests a bit.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    EXPECT_EQ(LayerMask::Of(40), LayerMask::Nothing());
    EXPECT_EQ(mask.Without(4), LayerMask::Of(31));

    Testing::LogCapture log;
    // An unknown name is logged and left out; the known ones still make it into the mask.
    EXPECT_EQ(LayerMask::FromNames({"Player", "Ghost"}), LayerMask::Of(4));
    EXPECT_EQ(log.CountContaining("Ghost"), 1);
}

TEST_F(PhysicsLayerTable, ResetRestoresNamesAndTheMatrix) {
    PhysicsLayers::SetLayerName(0, "Floor");
    PhysicsLayers::SetLayerCollision(2, 6, false);
    // Read after the pair was blocked, so the comparison below shows that the reset itself changes
    // the generation. Code that remembers the number can tell from this that its filters are out
    // of date.
    const uint32_t generation = PhysicsLayers::MatrixGeneration();
    PhysicsLayers::Reset();
    EXPECT_NE(PhysicsLayers::MatrixGeneration(), generation);
    EXPECT_EQ(PhysicsLayers::NameOfLayer(0), "Default");
    EXPECT_TRUE(PhysicsLayers::LayersCollide(6, 2));
}

} // namespace
} // namespace PhysicsTesting
