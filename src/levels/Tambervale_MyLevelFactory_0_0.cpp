// "options", layer 0 ("options_HUD"): the captions of the three entries, their buttons and check
// boxes, the gear that marks the selected entry and the fade overlay.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // TextRow: name, class, text, font, position, z, scale, opacity, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    /*  1 */ TextRow{"text0", "Brackwell::Text", "Settings", "OptionsFontBig", {-202.0f, 198.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  2 */ TextRow{"text0", "Brackwell::Text", "Toggle full screen", "OptionsFontSmall", {-200.0f, 47.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true},
    /*  3 */ TextRow{"text0", "Brackwell::Text", "Toggle audio", "OptionsFontSmall", {-200.0f, -110.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true},
    /*  4 */ TextRow{"text0", "Brackwell::Text", "Back", "OptionsFontSmall", {-200.0f, -272.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true},
    /*  5 */ SpriteRow{"gear", "Brackwell::Sprite", {-334.0f, 70.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Gear, true, true, 0, false, 0, Box},
    /*  6 */ SpriteRow{"exitBtn", "Brackwell::Sprite", {39.0f, -247.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::SettingBtn, true, true, 0, false, 1, Box},
    /*  7 */ SpriteRow{"audioBtn", "Brackwell::Sprite", {40.0f, -88.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::SettingBtn, true, true, 0, false, 1, Box},
    /*  8 */ SpriteRow{"fullscreenBtn", "Brackwell::Sprite", {40.0f, 67.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::SettingBtn, true, true, 0, false, 1, Box},
    /*  9 */ SpriteRow{"fullscreenBox", "Brackwell::Sprite", {380.0f, 69.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::CheckBox, false, false, 0, false, 2, Box},
    /* 10 */ SpriteRow{"audioBox", "Brackwell::Sprite", {380.0f, -88.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::CheckBox, false, false, 0, false, 2, Box},
    /* 11 */ SpriteRow{"blank", "Blank", {0.0f, 0.0f}, 0.3f, {1.0f, 1.0f}, 0.0f, true, Set::Blank, true, true, 0, false, 3, Box},
};

} // namespace

RowSpan<PlacedObject> LayerObjects_0_0() { return SpanOf(kRows); }

} // namespace LevelRows
