// "credits", layer 1: the roles and who fills them, the title and three pictures. The credited
// names are the project's own roles.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // TextRow: name, class, text, font, position, z, scale, opacity, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    /*  1 */ TextRow{"text0", "Brackwell::Text", "President\nGame Instructor\nTech Instructor\nProducer\nDesign Lead\nTech Lead", "ScreenFont", {-324.0f, 116.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  2 */ TextRow{"text0", "Brackwell::Text", "- Project lead\n- Game design\n- Engine programming\n- Production\n- Level design\n- Tools and build", "ScreenFont", {18.0f, 116.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  3 */ TextRow{"text0", "Brackwell::Text", "Credits", "ScreenFont", {-83.0f, 226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  4 */ SpriteRow{"sprite0", "Brackwell::Sprite", {0.0f, 0.0f}, -0.1f, {1.0f, 1.0f}, 1.0f, true, Set::Background, true, true, 0, false, 4, Box},
    /*  5 */ SpriteRow{"sprite1", "Brackwell::Sprite", {-440.0f, -277.0f}, 0.0f, {0.2f, 0.2f}, 1.0f, true, Set::MorvaneRedLogo, true, true, 0, false, 5, Box},
    /*  6 */ SpriteRow{"sprite2", "Brackwell::Sprite", {197.0f, -320.0f}, 0.0f, {0.6f, 0.6f}, 1.0f, true, Set::CopyRight, true, true, 0, false, 6, Box},
};

} // namespace

RowSpan<PlacedObject> LayerObjects_1_1() { return SpanOf(kRows); }

} // namespace LevelRows
