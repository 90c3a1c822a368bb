// "splash", layer 0 ("splash_HUD"): the four logos shown in turn, all at the centre with
// opacity 0, an old team logo that stays hidden, and the fade overlay.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    /*  1 */ SpriteRow{"morvaneLogo", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {0.6f, 0.6f}, 0.0f, true, Set::MorvaneRedLogo, true, true, 0, false, 5, Box},
    /*  2 */ SpriteRow{"brackwellLogo", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::BrackwellLogo, true, true, 0, false, 7, Box},
    /*  3 */ SpriteRow{"teamLogo_old", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {0.6f, 0.6f}, 0.0f, false, Set::TeamLogo, true, true, 0, false, 8, Box},
    /*  4 */ SpriteRow{"blank", "Blank", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::Blank, true, true, 0, false, 3, Box},
    /*  5 */ SpriteRow{"teamLogo", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::Hollowfen, true, true, 0, false, 9, Box},
    /*  6 */ SpriteRow{"controllerLogo", "Brackwell::Sprite", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::Controller, true, true, 0, false, 10, Box},
};

} // namespace

RowSpan<PlacedObject> LayerObjects_2_0() { return SpanOf(kRows); }

} // namespace LevelRows
