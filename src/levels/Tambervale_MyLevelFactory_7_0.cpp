// "level_3", layer 0 ("level_3_HUD"): the HUD of the play levels with the message of the level's
// sign, "Hello, I am a sign!".

#include "Internal_LevelLayers.h"
#include "Internal_PlayHud.h"

namespace LevelRows {

namespace {

constexpr auto kRows = PlayHud::HudWithSign("Hello, I am a sign!");

} // namespace

RowSpan<PlacedObject> LayerObjects_7_0() { return RowSpan<PlacedObject>{kRows.data(), kRows.size()}; }

} // namespace LevelRows
