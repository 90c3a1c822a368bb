// "menu", layer 1: the four entries (a plain and a "Flash" animation each), a second overlay
// that no lookup reaches, and the logo.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    /*  1 */ SpriteRow{"start", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {0.25f, 0.25f}, 1.0f, true, Set::Start, true, true, 0, false, 11, Box},
    /*  2 */ SpriteRow{"options", "Brackwell::Sprite", {0.0f, -100.0f}, 0.0f, {0.25f, 0.25f}, 1.0f, true, Set::Options, true, true, 0, false, 12, Box},
    /*  3 */ SpriteRow{"credits", "Brackwell::Sprite", {0.0f, -200.0f}, 0.0f, {0.25f, 0.25f}, 1.0f, true, Set::Credits, true, true, 0, false, 13, Box},
    /*  4 */ SpriteRow{"quit", "Brackwell::Sprite", {0.0f, -300.0f}, 0.0f, {0.25f, 0.25f}, 1.0f, true, Set::Quit, true, true, 0, false, 14, Box},
    /*  5 */ SpriteRow{"blank", "Blank", {-371.0f, -475.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::Blank, true, true, 0, false, 3, Box},
    /*  6 */ SpriteRow{"Logo", "Brackwell::Sprite", {0.0f, 209.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::GameLogo, true, true, 0, false, 15, Box},
};

} // namespace

RowSpan<PlacedObject> LayerObjects_3_1() { return SpanOf(kRows); }

} // namespace LevelRows
