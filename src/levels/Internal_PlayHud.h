#pragma once
// The HUD of the play levels. "level_0" places these 29 rows; every later play level places the
// same objects with the message text of its sign added, "indicatorText11" built first of the
// count texts, and three values changed (HudWithSign). The game finds the objects by name: the
// players' panels carry the player number last and, for the three ammunition slots, the slot
// number before it ("indicator21": slot 2 of player 1). A text and a sprite share each of the
// names "p1" and "p2".

#include "Tambervale_LevelRows.h"

#include <array>

namespace LevelRows {
namespace PlayHud {

// The rows of "level_0", in its build order.
// TextRow: name, class, text, font, position, z, scale, opacity, visible
// SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH, actor,
//            collision
inline constexpr TextRow kP1Text{"p1", "Brackwell::Text", "Player 1", "UIFontWhite", {-333.0f, 320.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false};
inline constexpr TextRow kP2Text{"p2", "Brackwell::Text", "Player 2pppppp", "UIFontWhite", {277.0f, 320.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false};
inline constexpr TextRow kPauseText{"pauseText", "Brackwell::Text", "You lose. Press Space to restart.", "UIFontBlackBig", {-350.0f, -29.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false};
inline constexpr TextRow kFps{"fps", "FPS", "", "DefaultFont", {460.0f, -385.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText01{"indicatorText01", "Brackwell::Text", "30", "UIFontGrey", {-357.0f, 321.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText22{"indicatorText22", "Brackwell::Text", "3", "UIFontGrey", {343.0f, 363.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText12{"indicatorText12", "Brackwell::Text", "11", "UIFontBlack", {343.0f, 343.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText02{"indicatorText02", "Brackwell::Text", "30", "UIFontGrey", {343.0f, 321.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText21{"indicatorText21", "Brackwell::Text", "11", "UIFontGrey", {-357.0f, 363.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr TextRow kIndicatorText11{"indicatorText11", "Brackwell::Text", "23", "UIFontBlack", {-357.0f, 342.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true};
inline constexpr SpriteRow kPauseBG{"pauseBG", "Brackwell::Sprite", {0.0f, 1.0f}, -0.1f, {1.0f, 1.0f}, 1.0f, false, Set::PauseMenu, false, false, 0, false, 16, Box};
inline constexpr SpriteRow kPlayerOneHUD{"playerOneHUD", "Brackwell::Sprite", {-425.0f, 352.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::HUD, true, true, 0, false, 17, Box};
inline constexpr SpriteRow kPlayerTwoHUD{"playerTwoHUD", "Brackwell::Sprite", {423.0f, 352.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::HUD, true, true, 0, true, 17, Box};
inline constexpr SpriteRow kHealthBar2{"healthBar2", "Brackwell::Sprite", {447.0f, 368.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::HealthBar, true, false, 0, true, 18, Box};
inline constexpr SpriteRow kHealthBar1{"healthBar1", "Brackwell::Sprite", {-448.0f, 367.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::HealthBar, false, false, 0, false, 18, Box};
inline constexpr SpriteRow kComboBar1{"comboBar1", "Brackwell::Sprite", {-448.0f, 338.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Combo, true, true, 0, false, 19, Box};
inline constexpr SpriteRow kComboBar2{"comboBar2", "Brackwell::Sprite", {447.0f, 338.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Combo, true, true, 0, false, 19, Box};
inline constexpr SpriteRow kIndicator01{"indicator01", "Brackwell::Sprite", {-374.0f, 331.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kIndicator11{"indicator11", "Brackwell::Sprite", {-374.0f, 352.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kIndicator21{"indicator21", "Brackwell::Sprite", {-374.0f, 374.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kIndicator02{"indicator02", "Brackwell::Sprite", {373.0f, 331.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kIndicator12{"indicator12", "Brackwell::Sprite", {373.0f, 352.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kIndicator22{"indicator22", "Brackwell::Sprite", {373.0f, 374.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::OrbIndicator, false, false, 1, false, 20, Box};
inline constexpr SpriteRow kP1Sprite{"p1", "Brackwell::Sprite", {-303.0f, 355.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, true, true, 0, false, 21, Box};
inline constexpr SpriteRow kP2Sprite{"p2", "Brackwell::Sprite", {304.0f, 355.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, true, true, 0, false, 22, Box};
inline constexpr SpriteRow kMenuBtn{"menuBtn", "Brackwell::Sprite", {-90.0f, -119.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::MenuBtn, false, false, 0, false, 23, Box};
inline constexpr SpriteRow kResumeBtn{"resumeBtn", "Brackwell::Sprite", {-90.0f, 23.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::ResumeBtn, false, false, 1, false, 24, Box};
inline constexpr SpriteRow kBlank{"blank", "Blank", {0.0f, 0.0f}, 0.1f, {1.0f, 1.0f}, 0.0f, true, Set::Blank, true, true, 0, false, 3, Box};
inline constexpr SpriteRow kPauseDialog{"pauseDialog", "Brackwell::Sprite", {0.0f, 0.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, false, Set::LoseScreen, false, false, 0, false, 25, Box};

constexpr TextRow WithText(TextRow row, const char* text) {
    row.text = text;
    return row;
}

constexpr SpriteRow MovedTo(SpriteRow row, Point position) {
    row.position = position;
    return row;
}

// The message of the level's sign "sign0", hidden until a player reads the sign.
constexpr TextRow SignMessage(const char* text) {
    return TextRow{"signText0", "SignText", text, "SignFont", {0.0f, 0.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, false};
}

constexpr int kHudWithSignCount = 30;

// The HUD of "level_1" to "level_5", in build order.
constexpr std::array<PlacedObject, kHudWithSignCount> HudWithSign(const char* signText) {
    return {{
        kP1Text, WithText(kP2Text, "Player 2"), kPauseText, kFps,
        kIndicatorText11, kIndicatorText01, kIndicatorText22, kIndicatorText12, kIndicatorText02,
        SignMessage(signText), kIndicatorText21,
        MovedTo(kPauseBG, {0.0f, 0.0f}), kPlayerOneHUD, kPlayerTwoHUD, kHealthBar2, kHealthBar1, kComboBar1, kComboBar2,
        kIndicator01, kIndicator11, kIndicator21, kIndicator02, kIndicator12, kIndicator22,
        kP1Sprite, kP2Sprite, kMenuBtn, kResumeBtn, MovedTo(kBlank, {0.0f, 2675.0f}), kPauseDialog,
    }};
}

} // namespace PlayHud
} // namespace LevelRows
