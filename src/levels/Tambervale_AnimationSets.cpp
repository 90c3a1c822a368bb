// The catalogue of animation sets. Each placed animated object builds its own animations from
// the set its row names; a set's actor is the collision actor whose animations and frames match
// it one for one.

#include "Tambervale_LevelRows.h"

namespace LevelRows {

namespace {

// id, actor, animation count, animations: {name, image, columns, rows, frame count, delays}
constexpr AnimationSet kSets[kAnimationSetCount] = {
    {Set::Gear, 0, 1, {{"Gear", "Gear.png", 1, 1, 1, {1.0f}}}},
    {Set::SettingBtn, 1, 1, {{"SettingBtn", "SettingBtn.png", 1, 1, 1, {1.0f}}}},
    {Set::CheckBox, 2, 1, {{"CheckBox", "CheckBox.png", 2, 1, 2, {1.0f, 1.0f}}}},
    {Set::Blank, 3, 1, {{"Blank", "Blank.png", 1, 1, 1, {1.0f}}}},
    {Set::Background, 4, 1, {{"background", "background.png", 1, 1, 1, {1.0f}}}},
    {Set::MorvaneRedLogo, 5, 1, {{"MorvaneRedLogo", "MorvaneRedLogo.png", 1, 1, 1, {1.0f}}}},
    {Set::CopyRight, 6, 1, {{"CopyRight", "CopyRight.png", 1, 1, 1, {1.0f}}}},
    {Set::BrackwellLogo, 7, 1, {{"BrackwellLogo", "BrackwellLogo.png", 1, 1, 1, {1.0f}}}},
    {Set::TeamLogo, 8, 1, {{"TeamLogo", "TeamLogo.png", 1, 1, 1, {1.0f}}}},
    {Set::Hollowfen, 9, 1, {{"Hollowfen", "Hollowfen.png", 1, 1, 1, {1.0f}}}},
    {Set::Controller, 10, 1, {{"Controller", "Controller.png", 1, 1, 1, {1.0f}}}},
    {Set::Start, 11, 2, {{"Start", "Start.png", 1, 1, 1, {1.0f}},
      {"StartFlash", "StartFlash.png", 1, 1, 1, {1.0f}}}},
    {Set::Options, 12, 2, {{"Options", "Options.png", 1, 1, 1, {1.0f}},
      {"OptionsFlash", "OptionsFlash.png", 1, 1, 1, {1.0f}}}},
    {Set::Credits, 13, 2, {{"Credits", "Credits.png", 1, 1, 1, {1.0f}},
      {"CreditsFlash", "CreditsFlash.png", 1, 1, 1, {1.0f}}}},
    {Set::Quit, 14, 2, {{"Quit", "Quit.png", 1, 1, 1, {1.0f}},
      {"QuitFlash", "QuitFlash.png", 1, 1, 1, {1.0f}}}},
    {Set::GameLogo, 15, 1, {{"Game Logo", "Game Logo.png", 1, 1, 1, {1.0f}}}},
    {Set::PauseMenu, 16, 1, {{"PauseMenu", "PauseMenu.png", 1, 1, 1, {1.0f}}}},
    {Set::HUD, 17, 1, {{"HUD", "HUD.png", 1, 1, 1, {1.0f}}}},
    {Set::HealthBar, 18, 1, {{"HealthBar", "HealthBar.png", 1, 1, 1, {1.0f}}}},
    {Set::Combo, 19, 2, {{"ComboNone", "ComboNone.png", 1, 1, 1, {0.05f}},
      {"ComboActivated", "ComboActivated.png", 3, 2, 6, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}}}},
    {Set::OrbIndicator, 20, 1, {{"OrbIndicator", "OrbIndicator.png", 2, 2, 4, {1.0f, 1.0f, 1.0f, 1.0f}}}},
    {Set::PlayerBlue, 21, 1, {{"PlayerBlue", "PlayerBlue.png", 1, 1, 1, {1.0f}}}},
    {Set::PlayerRed, 22, 1, {{"PlayerRed", "PlayerRed.png", 1, 1, 1, {1.0f}}}},
    {Set::MenuBtn, 23, 1, {{"MenuBtn", "MenuBtn.png", 2, 2, 4, {1.0f, 1.0f, 1.0f, 1.0f}}}},
    {Set::ResumeBtn, 24, 1, {{"ResumeBtn", "ResumeBtn.png", 2, 2, 4, {1.0f, 1.0f, 1.0f, 1.0f}}}},
    {Set::LoseScreen, 25, 1, {{"LoseScreen", "LoseScreen.png", 2, 1, 2, {1.0f, 1.0f}}}},
    {Set::Bomb, 26, 1, {{"Bomb", "Bomb.png", 1, 1, 1, {1.0f}}}},
    {Set::Explosion, 27, 1, {{"Explosion", "Explosion.png", 2, 2, 3, {0.2f, 0.3f, 0.4f}}}},
    {Set::Orbs, 28, 3, {{"Red Orb", "Red Orb.png", 1, 1, 1, {1.0f}},
      {"Green Orb", "Green Orb.png", 1, 1, 1, {1.0f}},
      {"Blue Orb", "Blue Orb.png", 1, 1, 1, {1.0f}}}},
    {Set::EnemySpawner, 29, 1, {{"EnemySpawner", "EnemySpawner.png", 1, 1, 1, {1.0f}}}},
    {Set::XLabel, 30, 1, {{"XLabel", "XLabel.png", 1, 1, 1, {1.0f}}}},
    {Set::TimerBarBG, 31, 1, {{"TimerBarBG", "TimerBarBG.png", 1, 1, 1, {1.0f}}}},
    {Set::TimerBar, 32, 1, {{"TimerBar", "TimerBar.png", 1, 1, 1, {1.0f}}}},
    {Set::Bullet, 33, 1, {{"Bullet", "Bullet.png", 1, 1, 1, {1.0f}}}},
    {Set::Instruction, 34, 1, {{"Instruction", "Instruction.png", 2, 1, 2, {1.0f, 1.0f}}}},
    {Set::Trap, 35, 1, {{"Trap", "Trap.png", 1, 1, 1, {1.0f}}}},
    {Set::Switch, 36, 1, {{"Switch", "Switch.png", 2, 1, 2, {1.0f, 1.0f}}}},
    {Set::GateV8, 37, 1, {{"Gate_V8", "Gate_V8.png", 1, 1, 1, {1.0f}}}},
    {Set::FastEnemy, 38, 1, {{"FAST ENEMY", "FAST ENEMY.png", 2, 1, 2, {0.5f, 0.4f}}}},
    {Set::SlowEnemy, 39, 1, {{"SLOW ENEMY", "SLOW ENEMY.png", 2, 1, 2, {0.5f, 0.4f}}}},
    {Set::Enemy, 40, 1, {{"ENEMY", "ENEMY.png", 2, 1, 2, {0.5f, 0.4f}}}},
    {Set::X, 41, 1, {{"X", "X.png", 1, 1, 1, {1.0f}}}},
    {Set::AmmoSpawner, 42, 1, {{"AmmoSpawner", "AmmoSpawner.png", 1, 1, 1, {1.0f}}}},
    {Set::Treasure, 43, 1, {{"Treasure", "Treasure.png", 1, 1, 1, {1.0f}}}},
    {Set::Aim2, 44, 1, {{"Aim2", "Aim2.png", 1, 1, 1, {1.0f}}}},
    {Set::Aim1, 45, 1, {{"Aim1", "Aim1.png", 1, 1, 1, {1.0f}}}},
    {Set::Key3, 46, 1, {{"Key3", "Key3.png", 1, 1, 1, {1.0f}}}},
    {Set::KeyU, 47, 1, {{"KeyU", "KeyU.png", 1, 1, 1, {1.0f}}}},
    {Set::KeyA, 48, 1, {{"KeyA", "KeyA.png", 1, 1, 1, {1.0f}}}},
    {Set::TreasureFeedback, 49, 1, {{"TreasureFeedback", "TreasureFeedback.png", 2, 1, 2, {1.0f, 1.0f}}}},
    {Set::Sign, 50, 1, {{"Sign", "Sign.png", 1, 1, 1, {1.0f}}}},
    {Set::GateH4, 51, 1, {{"Gate_H4", "Gate_H4.png", 1, 1, 1, {1.0f}}}},
    {Set::GateV4, 52, 1, {{"Gate_V4", "Gate_V4.png", 1, 1, 1, {1.0f}}}},
    {Set::GateH8, 53, 1, {{"Gate_H8", "Gate_H8.png", 1, 1, 1, {1.0f}}}},
    {Set::Bridge8x4, 54, 1, {{"Bridge_8x4", "Bridge_8x4.png", 1, 1, 1, {1.0f}}}},
    {Set::BridgePillar, 55, 1, {{"Bridge_Pillar", "Bridge_Pillar.png", 1, 1, 1, {1.0f}}}},
};

} // namespace

// Finds a set by using the enum's integer value as an index into kSets, so the lookup only returns
// the right set while row i of kSets holds the set whose id is i (Gear at 0, BridgePillar at 55).
// A new set must take the same place in kSets as in AnimationSetId, with kAnimationSetCount raised
// to match.
const AnimationSet* GetAnimationSet(AnimationSetId id) {
    const int index = static_cast<int>(id);
    // Any value outside 0 to 55, such as static_cast<AnimationSetId>(56) or -1, gets null instead
    // of a read past the end of kSets, so callers must check the result before using it.
    if (index < 0 || index >= kAnimationSetCount) return nullptr;
    // The pointer leads into the static constant table, so it stays valid for the whole run, and
    // every caller asking for the same id gets the same address.
    return &kSets[index];
}

// SpanOf takes N from the array's type, so the span always covers all kAnimationSetCount rows in
// AnimationSetId order. Within each row, Animations() shows only the first animationCount entries,
// and each animation's Delays() shows only the first frameCount delays. For example, the Combo set
// shows two animations, and its "ComboActivated" animation shows six delays of 0.05 seconds.
RowSpan<AnimationSet> GetAnimationSets() { return SpanOf(kSets); }

} // namespace LevelRows
