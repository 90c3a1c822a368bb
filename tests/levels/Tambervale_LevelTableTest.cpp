// The frame of every level: class, layers with their z orders and collision areas, camera and
// clear colours.

#include "LevelExpectations.h"

#include <gtest/gtest.h>

namespace {

using namespace LevelRowsTest;

// Comparing the bit patterns rather than the floats pins each grey's exact rounding, which a float
// tolerance would let drift.
TEST(LevelTableTest, TheScreensGreysAreTheFloatsOf18And20Over255) {
    EXPECT_EQ(Bits(kGrey18), 0x3D909091u);
    EXPECT_EQ(Bits(kGrey20), 0x3DA0A0A1u);
}

TEST(LevelTableTest, EveryLevelHasItsClassLayersCameraAndColours) {
    for (int index = 0; index < kLevelCount; ++index) {
        const LevelCase& expected = kLevels[index];
        // Indices from 0 to kLevelCount - 1 must all give a level; the ASSERT ends the whole test
        // on the first one that does not, since the next line dereferences the pointer.
        const LevelLayout layout = GetLevelLayout(index);
        ASSERT_NE(layout.level, nullptr) << index;
        const LevelRow& level = *layout.level;
        EXPECT_EQ(level.index, index);
        EXPECT_STREQ(level.name, expected.name);
        EXPECT_STREQ(level.className, expected.className) << index;
        EXPECT_EQ(level.clearBackBuffer, expected.clear) << index;
        // FindLevelIndex must invert the table: each row's name maps back to its own index, so two
        // rows sharing a name would fail here.
        EXPECT_EQ(FindLevelIndex(expected.name), index);
        // ASSERT rather than EXPECT because the loop below indexes expected.layers up to
        // level.layerCount and would read past the expected rows on a mismatch.
        ASSERT_EQ(level.layerCount, expected.layerCount) << index;
        for (int layer = 0; layer < level.layerCount; ++layer) {
            const LayerRow& row = level.layers[layer];
            const LayerCase& want = expected.layers[layer];
            SCOPED_TRACE(std::string(expected.name) + " layer " + std::to_string(layer));
            EXPECT_STREQ(row.name, want.name);
            // The z is compared by bits, so a value that differs only in its last bit, or 0.0
            // against -0.0, still fails.
            EXPECT_EQ(Bits(row.z), want.zBits);
            EXPECT_EQ(row.collision.origin.x, want.originX);
            EXPECT_EQ(row.collision.origin.y, want.originY);
            EXPECT_EQ(row.collision.width, want.width);
            EXPECT_EQ(row.collision.height, want.height);
            // The collision cell size is 100 in every layer of every level.
            EXPECT_EQ(row.collision.cellSize, 100);
            // Named after the level index and the layer's place in the level, also for the
            // splash screen's layer named "layer2".
            const std::string file = "\\Resources\\Layers Collisions\\level" + std::to_string(index) + "_layer" +
                                     std::to_string(layer) + ".txt";
            EXPECT_EQ(row.staticCollisionFile, file);
        }
        // The camera stands on the last layer, which has the largest z.
        for (int layer = 0; layer + 1 < level.layerCount; ++layer) {
            // Strictly less: a layer tying the last layer's z fails.
            EXPECT_LT(level.layers[layer].z, level.layers[level.layerCount - 1].z) << index;
        }
        EXPECT_STREQ(level.camera.className, expected.cameraClass) << index;
        EXPECT_STREQ(level.camera.name, expected.cameraName) << index;
        EXPECT_EQ(level.camera.position.x, expected.cameraX) << index;
        EXPECT_EQ(level.camera.position.y, expected.cameraY) << index;
        // The field of view is 45 in every level, so it is not part of the expected rows.
        EXPECT_EQ(level.camera.fieldOfView, 45.0f) << index;
        ExpectColor(level.viewportClearColor, expected.viewport, index);
    }
}

TEST(LevelTableTest, OnlyTheMenuClearsTheBackBuffer) {
    for (int index = 0; index < kLevelCount; ++index) {
        // Index 3 is "menu"; every other level must leave the back buffer alone.
        EXPECT_EQ(GetLevelLayout(index).level->clearBackBuffer, index == 3) << index;
    }
    // Only the menu's clear colour is checked, since it is the only level that uses it.
    ExpectColor(GetLevelLayout(3).level->clearColor, {0.4f, 0.4f, 1.0f, 1.0f}, 3);
}

TEST(LevelTableTest, LookupsOutsideTheTableFindNothing) {
    // Before the first index, one past the last and far past it, the lookup gives a null level and
    // every layer span empty.
    for (const int index : {-1, kLevelCount, 1000}) {
        const LevelLayout layout = GetLevelLayout(index);
        EXPECT_EQ(layout.level, nullptr) << index;
        for (const RowSpan<PlacedObject>& objects : layout.layers) EXPECT_TRUE(objects.empty()) << index;
    }
    // Names match exactly: a different case, a trailing space, a play level past the last and an
    // empty name all miss.
    for (const char* name : {"", "Level_0", "level_6", "level_0 ", "menu_HUD"}) EXPECT_EQ(FindLevelIndex(name), -1);
    // A null name is a miss, not a crash.
    EXPECT_EQ(FindLevelIndex(nullptr), -1);
}

} // namespace
