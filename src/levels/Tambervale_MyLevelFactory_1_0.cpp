// "credits", layer 0 ("credits_HUD"): the fade overlay.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    /*  1 */ SpriteRow{"blank", "Blank", {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, 0.0f, true, Set::Blank, true, true, 0, false, 3, Box},
};

} // namespace

RowSpan<PlacedObject> LayerObjects_1_0() { return SpanOf(kRows); }

} // namespace LevelRows
