// "level_5", layer 0 ("level_5_HUD"): the HUD of the play levels with the message of the level's
// sign, "Hello, I am a sign!ss".

#include "Internal_LevelLayers.h"
#include "Internal_PlayHud.h"

namespace LevelRows {

namespace {

constexpr auto kRows = PlayHud::HudWithSign("Hello, I am a sign!ss");

} // namespace

RowSpan<PlacedObject> LayerObjects_9_0() { return RowSpan<PlacedObject>{kRows.data(), kRows.size()}; }

} // namespace LevelRows
