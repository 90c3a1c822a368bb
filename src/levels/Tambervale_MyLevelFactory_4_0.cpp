// "level_0", layer 0 ("level_0_HUD"): the two player panels, the pause group, the end-of-level
// dialog, the fade overlay and four texts that no lookup reaches. The rows themselves are in
// Internal_PlayHud.h, where the later play levels take them from.

#include "Internal_LevelLayers.h"
#include "Internal_PlayHud.h"

namespace LevelRows {

namespace {

using namespace PlayHud;

constexpr PlacedObject kRows[] = {
    kP1Text, kP2Text, kPauseText, kFps,
    kIndicatorText01, kIndicatorText22, kIndicatorText12, kIndicatorText02, kIndicatorText21, kIndicatorText11,
    kPauseBG, kPlayerOneHUD, kPlayerTwoHUD, kHealthBar2, kHealthBar1, kComboBar1, kComboBar2,
    kIndicator01, kIndicator11, kIndicator21, kIndicator02, kIndicator12, kIndicator22,
    kP1Sprite, kP2Sprite, kMenuBtn, kResumeBtn, kBlank, kPauseDialog,
};

} // namespace

RowSpan<PlacedObject> LayerObjects_4_0() { return SpanOf(kRows); }

} // namespace LevelRows
