// The ten levels: for each its class, the three layers (two for "splash"), the camera and the
// viewport's clear colour, and the objects of each layer.
//
// z orders: the camera's layer always has the largest z, and its distance from the HUD layer is
// what a 45-degree field of view needs to show 720 (869.117), 768 (927.058) or 1536 (1854.117)
// units; layer 1 of the play levels lies at 927.059, not at 927.058.

#include "Internal_LevelLayers.h"

#include <cstring>

namespace LevelRows {

namespace {

constexpr Color kNoClear = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kBlack = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGrey18 = {18.0f / 255.0f, 18.0f / 255.0f, 18.0f / 255.0f, 1.0f};
constexpr Color kGrey20 = {20.0f / 255.0f, 20.0f / 255.0f, 20.0f / 255.0f, 1.0f};
constexpr Color kMenuBlue = {0.4f, 0.4f, 1.0f, 1.0f};

constexpr float kFieldOfView = 45.0f;
constexpr int kCell = 100;

// index, name, class, clear back buffer, clear colour, layer count,
//   layers: name, z, collision area {origin, width, height, cell size}, static collision file,
//   camera: class, name, position, field of view,
//   viewport clear colour
constexpr LevelRow kLevels[kLevelCount] = {
    {0, "options", "OptionsLevel", false, kNoClear, 3,
     {{"options_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level0_layer0.txt"},
      {"layer1", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level0_layer1.txt"},
      {"layer2", 869.117f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level0_layer2.txt"}},
     {"Brackwell::Camera", "camera0", {0.0f, 0.0f}, kFieldOfView}, kGrey18},
    {1, "credits", "CreditsLevel", false, kNoClear, 3,
     {{"credits_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level1_layer0.txt"},
      {"layer1", 0.0f, {{-640.0f, -384.0f}, 1280, 768, kCell}, "\\Resources\\Layers Collisions\\level1_layer1.txt"},
      {"layer2", 869.117f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level1_layer2.txt"}},
     {"Brackwell::Camera", "camera0", {0.0f, 0.0f}, kFieldOfView}, kGrey20},
    // The splash screen's second layer is named "layer2" but is its layer 1 and reads the
    // collision file of layer 1.
    {2, "splash", "SplashScreen", false, kNoClear, 2,
     {{"splash_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level2_layer0.txt"},
      {"layer2", 927.058f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level2_layer1.txt"},
      {nullptr, 0.0f, {{0.0f, 0.0f}, 0, 0, 0}, nullptr}},
     {"Brackwell::Camera", "camera0", {0.0f, 0.0f}, kFieldOfView}, kWhite},
    {3, "menu", "MainMenuLevel", true, kMenuBlue, 3,
     {{"menu_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level3_layer0.txt"},
      {"layer1", 0.0f, {{-512.0f, -476.0f}, 1024, 860, kCell}, "\\Resources\\Layers Collisions\\level3_layer1.txt"},
      {"layer2", 927.058f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level3_layer2.txt"}},
     {"Brackwell::Camera", "camera0", {0.0f, 0.0f}, kFieldOfView}, kGrey20},
    {4, "level_0", "GameLevel", false, kNoClear, 3,
     {{"level_0_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 771, kCell}, "\\Resources\\Layers Collisions\\level4_layer0.txt"},
      {"layer1", 927.059f, {{-512.0f, -495.0f}, 3712, 3695, kCell}, "\\Resources\\Layers Collisions\\level4_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 1024, 805, kCell}, "\\Resources\\Layers Collisions\\level4_layer2.txt"}},
     {"MainCamera", "camera", {0.0f, 0.0f}, kFieldOfView}, kBlack},
    {5, "level_1", "GameLevel", false, kNoClear, 3,
     {{"level_1_HUD", 0.0f, {{-790.0f, -384.0f}, 1302, 769, kCell}, "\\Resources\\Layers Collisions\\level5_layer0.txt"},
      {"layer1", 927.059f, {{-1616.0f, -1616.0f}, 8016, 8016, kCell}, "\\Resources\\Layers Collisions\\level5_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 1024, 805, kCell}, "\\Resources\\Layers Collisions\\level5_layer2.txt"}},
     {"MainCamera", "camera", {419.0f, 405.0f}, kFieldOfView}, kBlack},
    {6, "level_2", "GameLevel", false, kNoClear, 3,
     {{"level_2_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 769, kCell}, "\\Resources\\Layers Collisions\\level6_layer0.txt"},
      {"layer1", 927.059f, {{-512.0f, -606.0f}, 4035, 3806, kCell}, "\\Resources\\Layers Collisions\\level6_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 1024, 805, kCell}, "\\Resources\\Layers Collisions\\level6_layer2.txt"}},
     {"MainCamera", "camera", {419.0f, 405.0f}, kFieldOfView}, kBlack},
    {7, "level_3", "GameLevel", false, kNoClear, 3,
     {{"level_3_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 769, kCell}, "\\Resources\\Layers Collisions\\level7_layer0.txt"},
      {"layer1", 927.059f, {{-512.0f, -495.0f}, 4035, 3695, kCell}, "\\Resources\\Layers Collisions\\level7_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 3608, 3036, kCell}, "\\Resources\\Layers Collisions\\level7_layer2.txt"}},
     {"MainCamera", "camera", {419.0f, 405.0f}, kFieldOfView}, kBlack},
    {8, "level_4", "GameLevel", false, kNoClear, 3,
     {{"level_4_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 3059, kCell}, "\\Resources\\Layers Collisions\\level8_layer0.txt"},
      {"layer1", 927.059f, {{-512.0f, -384.0f}, 3712, 3590, kCell}, "\\Resources\\Layers Collisions\\level8_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 1024, 805, kCell}, "\\Resources\\Layers Collisions\\level8_layer2.txt"}},
     {"MainCamera", "camera", {419.0f, 405.0f}, kFieldOfView}, kBlack},
    {9, "level_5", "GameLevel", false, kNoClear, 3,
     {{"level_5_HUD", 0.0f, {{-512.0f, -384.0f}, 1024, 768, kCell}, "\\Resources\\Layers Collisions\\level9_layer0.txt"},
      {"layer1", 927.059f, {{-512.0f, -384.0f}, 3712, 3590, kCell}, "\\Resources\\Layers Collisions\\level9_layer1.txt"},
      {"layer2", 1854.117f, {{-512.0f, -384.0f}, 1024, 805, kCell}, "\\Resources\\Layers Collisions\\level9_layer2.txt"}},
     {"MainCamera", "camera", {419.0f, 405.0f}, kFieldOfView}, kBlack},
};

using LayerObjects = RowSpan<PlacedObject> (*)();

// The objects of each layer; null where the layer receives none (the camera's layers, the
// first layer 1s of the screens, and the splash screen's missing third layer).
constexpr LayerObjects kObjects[kLevelCount][kMaxLayerCount] = {
    {LayerObjects_0_0, nullptr, nullptr},
    {LayerObjects_1_0, LayerObjects_1_1, nullptr},
    {LayerObjects_2_0, nullptr, nullptr},
    {LayerObjects_3_0, LayerObjects_3_1, nullptr},
    {LayerObjects_4_0, LayerObjects_4_1, nullptr},
    {LayerObjects_5_0, LayerObjects_5_1, nullptr},
    {LayerObjects_6_0, LayerObjects_6_1, nullptr},
    {LayerObjects_7_0, LayerObjects_7_1, nullptr},
    {LayerObjects_8_0, LayerObjects_8_1, nullptr},
    {LayerObjects_9_0, LayerObjects_9_1, nullptr},
};

} // namespace

LevelLayout GetLevelLayout(int index) {
    LevelLayout layout;
    if (index < 0 || index >= kLevelCount) return layout;
    layout.level = &kLevels[index];
    for (int layer = 0; layer < kMaxLayerCount; ++layer) {
        if (kObjects[index][layer] != nullptr) layout.layers[layer] = kObjects[index][layer]();
    }
    return layout;
}

int FindLevelIndex(const char* name) {
    if (name == nullptr) return -1;
    for (const LevelRow& level : kLevels) {
        if (std::strcmp(level.name, name) == 0) return level.index;
    }
    return -1;
}

} // namespace LevelRows
