/*
 * Holds the expected shape of each level, indexed by level number. kLevels gives each level's
 * class, the clear flag, up to three layers with their z orders, origins and sizes, and the camera
 * and viewport colour. kCounts gives object totals and class tallies, only for layers that receive
 * objects. Z orders are kept as raw float bits and colours are compared through Bits, so a one-ulp
 * difference fails. Each classes string uses the "Class count, ..." format that ClassCounts
 * builds, so a whole layer can be checked with one string comparison.
 */
#pragma once
// What every level holds, as the design gives it: the frame of each level (class, layers with
// their z orders and collision areas, camera, clear colours) and the count of objects per layer
// and class. The table tests check the level tables against these; the build tests check the
// levels the factory builds from the tables.

#include "LevelRowsTestSupport.h"

#include <gtest/gtest.h>

namespace LevelRowsTest {

// 18/255 and 20/255, the screens' viewport greys.
inline constexpr float kGrey18 = 0.07058824f;
// ExpectColor compares these bit for bit, so each literal must be the exact float the engine
// stores.
inline constexpr float kGrey20 = 0.078431375f;

// These are stored as bit patterns so that tests can compare them exactly with Bits.
inline constexpr std::uint32_t kZ0 = 0x00000000u;
inline constexpr std::uint32_t kZ869 = 0x4459477Du;   // 869.117
inline constexpr std::uint32_t kZ927 = 0x4467C3B6u;   // 927.058
// kZPlay is used by every play level's layer1. It sits 0x11 = 17 ulps above kZ927, which splash
// and menu use for layer2, even though the two print only 0.001 apart.
inline constexpr std::uint32_t kZPlay = 0x4467C3C7u;  // 927.059
inline constexpr std::uint32_t kZ1854 = 0x44E7C3BEu;  // 1854.117

// The origin and size describe the layer's collision area. For example, the options HUD starts at
// (-512, -384) and spans 1024 x 768, so it ends at (512, 384), centred on zero.
struct LayerCase {
    const char* name;
    std::uint32_t zBits;
    float originX;
    float originY;
    int width;
    int height;
};

// layerCount says how many entries of layers are used. Splash has 2, and its third entry is a
// value-initialised {} with a null name and zeros, so readers must stop at layerCount.
struct LevelCase {
    const char* name;
    const char* className;
    // Only "menu" sets this flag.
    bool clear;
    int layerCount;
    LayerCase layers[3];
    const char* cameraClass;
    const char* cameraName;
    // Every screen and level_0 place the camera at (0, 0); levels 1 to 5 place it at (419, 405).
    float cameraX;
    float cameraY;
    Color viewport;
};

// Entries 0-3 are the screens and 4-9 the play levels, matching kFirstPlayLevel = 4. Play levels
// use "MainCamera" and black; the screens use "Brackwell::Camera".
inline const LevelCase kLevels[kLevelCount] = {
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

// level and layer index into kLevels. A layer missing from kCounts must be empty.
struct LayerCount {
    int level;
    int layer;
    // This must equal the sum of the tallies in classes. For example, level 0 layer 0 has Blank 1
    // + Sprite 6 + Text 4 = 11.
    int count;
    // This is never above count: level 0 layer 0 has 7 of its 11.
    int visibleSprites;
    // Tallies are sorted by std::string order, as ClassCounts emits them. So "Ammo" comes before
    // "AmmoSpawner" and "Blank" before "Brackwell::Sprite".
    const char* classes;
};

// Every layer that receives objects; all others receive none.
inline const LayerCount kCounts[] = {
    {0, 0, 11, 7, "Blank 1, Brackwell::Sprite 6, Brackwell::Text 4"},
    {1, 0, 1, 1, "Blank 1"},
    {1, 1, 6, 3, "Brackwell::Sprite 3, Brackwell::Text 3"},
    {2, 0, 6, 5, "Blank 1, Brackwell::Sprite 5"},
    {3, 0, 1, 1, "Blank 1"},
    {3, 1, 6, 6, "Blank 1, Brackwell::Sprite 5"},
    {4, 0, 29, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1"},
    {4, 1, 61, 21,
     "Ammo 1, AmmoSpawner 18, Bomb 1, BombParticle 1, Brackwell::Sprite 11, Brackwell::Text 8, Brackwell::TileMap 1, "
     "Bullet 1, BulletParticle 1, EnemySpawner 6, Explosion 1, FastEnemy 2, Gate 1, Goal 1, Grid 1, Instructions 1, "
     "Player 2, SlowEnemy 1, Switch 1, Treasure 1"},
    {5, 0, 30, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1, SignText 1"},
    {5, 1, 57, 14,
     "Ammo 1, AmmoSpawner 23, Bomb 1, BombParticle 1, Brackwell::Sprite 11, Brackwell::TileMap 1, Bullet 1, "
     "BulletParticle 1, EnemySpawner 7, Explosion 1, FastEnemy 2, Goal 1, Grid 1, Player 2, Sign 1, SlowEnemy 1, "
     "Treasure 1"},
    {6, 0, 30, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1, SignText 1"},
    {6, 1, 49, 17,
     "Ammo 1, AmmoSpawner 12, Bomb 1, BombParticle 1, Brackwell::Sprite 11, Brackwell::TileMap 1, Bullet 1, "
     "BulletParticle 1, EnemySpawner 8, Explosion 1, FastEnemy 2, Gate 1, Goal 1, Grid 1, Player 2, Sign 1, "
     "SlowEnemy 1, Switch 1, Treasure 1"},
    {7, 0, 30, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1, SignText 1"},
    {7, 1, 71, 33,
     "Ammo 1, AmmoSpawner 15, Bomb 1, BombParticle 1, Brackwell::Sprite 11, Brackwell::TileMap 1, Bullet 1, "
     "BulletParticle 1, EnemySpawner 6, Explosion 1, FastEnemy 2, Gate 4, Goal 1, Grid 1, Player 2, Sign 1, "
     "SlowEnemy 1, Switch 4, TrapSpawner 10, TrapSwitch 5, Treasure 1"},
    {8, 0, 30, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1, SignText 1"},
    {8, 1, 68, 28,
     "Ammo 1, AmmoSpawner 17, Bomb 1, BombParticle 1, Brackwell::Sprite 19, Brackwell::TileMap 1, Bullet 1, "
     "BulletParticle 1, EnemySpawner 8, Explosion 1, FastEnemy 2, Gate 4, Goal 1, Grid 1, Player 2, Sign 1, "
     "SlowEnemy 1, Switch 4, Treasure 1"},
    {9, 0, 30, 15, "Blank 1, Brackwell::Sprite 18, Brackwell::Text 9, FPS 1, SignText 1"},
    {9, 1, 63, 21,
     "Ammo 1, AmmoSpawner 17, Bomb 1, BombParticle 1, Brackwell::Sprite 15, Brackwell::TileMap 1, Bullet 1, "
     "BulletParticle 1, EnemySpawner 8, Explosion 1, FastEnemy 2, Gate 4, Goal 1, Grid 1, Player 2, Sign 1, "
     "SlowEnemy 1, Switch 3, Treasure 1"},
};

// The four channels bit for bit.
inline void ExpectColor(const Color& actual, const Color& expected, int index) {
    // Because the comparison is on bits, 0.0 and -0.0 count as different. index tags which level
    // failed.
    EXPECT_EQ(Bits(actual.r), Bits(expected.r)) << index;
    EXPECT_EQ(Bits(actual.g), Bits(expected.g)) << index;
    EXPECT_EQ(Bits(actual.b), Bits(expected.b)) << index;
    EXPECT_EQ(Bits(actual.a), Bits(expected.a)) << index;
}

} // namespace LevelRowsTest
