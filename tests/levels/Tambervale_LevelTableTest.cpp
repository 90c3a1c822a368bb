// The frame of every level: class, layers with their z orders and collision areas, camera and
// clear colours.

#include "LevelRowsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace LevelRowsTest;

// 18/255 and 20/255, the screens' viewport greys.
constexpr float kGrey18 = 0.07058824f;
constexpr float kGrey20 = 0.078431375f;

constexpr std::uint32_t kZ0 = 0x00000000u;
constexpr std::uint32_t kZ869 = 0x4459477Du;   // 869.117
constexpr std::uint32_t kZ927 = 0x4467C3B6u;   // 927.058
constexpr std::uint32_t kZPlay = 0x4467C3C7u;  // 927.059
constexpr std::uint32_t kZ1854 = 0x44E7C3BEu;  // 1854.117

struct LayerCase {
    const char* name;
    std::uint32_t zBits;
    float originX;
    float originY;
    int width;
    int height;
};

struct LevelCase {
    const char* name;
    const char* className;
    bool clear;
    int layerCount;
    LayerCase layers[3];
    const char* cameraClass;
    const char* cameraName;
    float cameraX;
    float cameraY;
    Color viewport;
};

const LevelCase kLevels[kLevelCount] = {
    {"options", "OptionsLevel", false, 3,
     {{"options_HUD", kZ0, -512, -384, 1024, 768}, {"layer1", kZ0, -512, -384, 1024, 768},
      {"layer2", kZ869, -512, -384, 1024, 768}},
     "Brackwell::Camera", "camera0", 0, 0, {kGrey18, kGrey18, kGrey18, 1.0f}},
    {"credits", "CreditsLevel", false, 3,
     {{"credits_HUD", kZ0, -512, -384, 1024, 768}, {"layer1", kZ0, -640, -384, 1280, 768},
      {"layer2", kZ869, -512, -384, 1024, 768}},
     "Brackwell::Camera", "camera0", 0, 0, {kGrey20, kGrey20, kGrey20, 1.0f}},
    {"splash", "SplashScreen", false, 2,
     {{"splash_HUD", kZ0, -512, -384, 1024, 768}, {"layer2", kZ927, -512, -384, 1024, 768}, {}},
     "Brackwell::Camera", "camera0", 0, 0, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"menu", "MainMenuLevel", true, 3,
     {{"menu_HUD", kZ0, -512, -384, 1024, 768}, {"layer1", kZ0, -512, -476, 1024, 860},
      {"layer2", kZ927, -512, -384, 1024, 768}},
     "Brackwell::Camera", "camera0", 0, 0, {kGrey20, kGrey20, kGrey20, 1.0f}},
    {"level_0", "GameLevel", false, 3,
     {{"level_0_HUD", kZ0, -512, -384, 1024, 771}, {"layer1", kZPlay, -512, -495, 3712, 3695},
      {"layer2", kZ1854, -512, -384, 1024, 805}},
     "MainCamera", "camera", 0, 0, {0.0f, 0.0f, 0.0f, 1.0f}},
    {"level_1", "GameLevel", false, 3,
     {{"level_1_HUD", kZ0, -790, -384, 1302, 769}, {"layer1", kZPlay, -1616, -1616, 8016, 8016},
      {"layer2", kZ1854, -512, -384, 1024, 805}},
     "MainCamera", "camera", 419, 405, {0.0f, 0.0f, 0.0f, 1.0f}},
    {"level_2", "GameLevel", false, 3,
     {{"level_2_HUD", kZ0, -512, -384, 1024, 769}, {"layer1", kZPlay, -512, -606, 4035, 3806},
      {"layer2", kZ1854, -512, -384, 1024, 805}},
     "MainCamera", "camera", 419, 405, {0.0f, 0.0f, 0.0f, 1.0f}},
    {"level_3", "GameLevel", false, 3,
     {{"level_3_HUD", kZ0, -512, -384, 1024, 769}, {"layer1", kZPlay, -512, -495, 4035, 3695},
      {"layer2", kZ1854, -512, -384, 3608, 3036}},
     "MainCamera", "camera", 419, 405, {0.0f, 0.0f, 0.0f, 1.0f}},
    {"level_4", "GameLevel", false, 3,
     {{"level_4_HUD", kZ0, -512, -384, 1024, 3059}, {"layer1", kZPlay, -512, -384, 3712, 3590},
      {"layer2", kZ1854, -512, -384, 1024, 805}},
     "MainCamera", "camera", 419, 405, {0.0f, 0.0f, 0.0f, 1.0f}},
    {"level_5", "GameLevel", false, 3,
     {{"level_5_HUD", kZ0, -512, -384, 1024, 768}, {"layer1", kZPlay, -512, -384, 3712, 3590},
      {"layer2", kZ1854, -512, -384, 1024, 805}},
     "MainCamera", "camera", 419, 405, {0.0f, 0.0f, 0.0f, 1.0f}},
};

void ExpectColor(const Color& actual, const Color& expected, int index) {
    EXPECT_EQ(Bits(actual.r), Bits(expected.r)) << index;
    EXPECT_EQ(Bits(actual.g), Bits(expected.g)) << index;
    EXPECT_EQ(Bits(actual.b), Bits(expected.b)) << index;
    EXPECT_EQ(Bits(actual.a), Bits(expected.a)) << index;
}

TEST(LevelTableTest, TheScreensGreysAreTheFloatsOf18And20Over255) {
    EXPECT_EQ(Bits(kGrey18), 0x3D909091u);
    EXPECT_EQ(Bits(kGrey20), 0x3DA0A0A1u);
}

TEST(LevelTableTest, EveryLevelHasItsClassLayersCameraAndColours) {
    for (int index = 0; index < kLevelCount; ++index) {
        const LevelCase& expected = kLevels[index];
        const LevelLayout layout = GetLevelLayout(index);
        ASSERT_NE(layout.level, nullptr) << index;
        const LevelRow& level = *layout.level;
        EXPECT_EQ(level.index, index);
        EXPECT_STREQ(level.name, expected.name);
        EXPECT_STREQ(level.className, expected.className) << index;
        EXPECT_EQ(level.clearBackBuffer, expected.clear) << index;
        EXPECT_EQ(FindLevelIndex(expected.name), index);
        ASSERT_EQ(level.layerCount, expected.layerCount) << index;
        for (int layer = 0; layer < level.layerCount; ++layer) {
            const LayerRow& row = level.layers[layer];
            const LayerCase& want = expected.layers[layer];
            SCOPED_TRACE(std::string(expected.name) + " layer " + std::to_string(layer));
            EXPECT_STREQ(row.name, want.name);
            EXPECT_EQ(Bits(row.z), want.zBits);
            EXPECT_EQ(row.collision.origin.x, want.originX);
            EXPECT_EQ(row.collision.origin.y, want.originY);
            EXPECT_EQ(row.collision.width, want.width);
            EXPECT_EQ(row.collision.height, want.height);
            EXPECT_EQ(row.collision.cellSize, 100);
            // Named after the level index and the layer's place in the level, also for the
            // splash screen's layer named "layer2".
            const std::string file = "\\Resources\\Layers Collisions\\level" + std::to_string(index) + "_layer" +
                                     std::to_string(layer) + ".txt";
            EXPECT_EQ(row.staticCollisionFile, file);
        }
        // The camera stands on the last layer, which has the largest z.
        for (int layer = 0; layer + 1 < level.layerCount; ++layer) {
            EXPECT_LT(level.layers[layer].z, level.layers[level.layerCount - 1].z) << index;
        }
        EXPECT_STREQ(level.camera.className, expected.cameraClass) << index;
        EXPECT_STREQ(level.camera.name, expected.cameraName) << index;
        EXPECT_EQ(level.camera.position.x, expected.cameraX) << index;
        EXPECT_EQ(level.camera.position.y, expected.cameraY) << index;
        EXPECT_EQ(level.camera.fieldOfView, 45.0f) << index;
        ExpectColor(level.viewportClearColor, expected.viewport, index);
    }
}

TEST(LevelTableTest, OnlyTheMenuClearsTheBackBuffer) {
    for (int index = 0; index < kLevelCount; ++index) {
        EXPECT_EQ(GetLevelLayout(index).level->clearBackBuffer, index == 3) << index;
    }
    ExpectColor(GetLevelLayout(3).level->clearColor, {0.4f, 0.4f, 1.0f, 1.0f}, 3);
}

TEST(LevelTableTest, LookupsOutsideTheTableFindNothing) {
    for (const int index : {-1, kLevelCount, 1000}) {
        const LevelLayout layout = GetLevelLayout(index);
        EXPECT_EQ(layout.level, nullptr) << index;
        for (const RowSpan<PlacedObject>& objects : layout.layers) EXPECT_TRUE(objects.empty()) << index;
    }
    for (const char* name : {"", "Level_0", "level_6", "level_0 ", "menu_HUD"}) EXPECT_EQ(FindLevelIndex(name), -1);
    EXPECT_EQ(FindLevelIndex(nullptr), -1);
}

} // namespace
