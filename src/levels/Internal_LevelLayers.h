#pragma once
// The objects of each layer that holds any, one function per level and layer, each defined in
// Tambervale_MyLevelFactory_<level>_<layer>.cpp. The level table joins them to their levels.

#include "Tambervale_LevelRows.h"

namespace LevelRows {

RowSpan<PlacedObject> LayerObjects_0_0();
RowSpan<PlacedObject> LayerObjects_1_0();
RowSpan<PlacedObject> LayerObjects_1_1();
RowSpan<PlacedObject> LayerObjects_2_0();
RowSpan<PlacedObject> LayerObjects_3_0();
RowSpan<PlacedObject> LayerObjects_3_1();
RowSpan<PlacedObject> LayerObjects_4_0();
RowSpan<PlacedObject> LayerObjects_4_1();
RowSpan<PlacedObject> LayerObjects_5_0();
RowSpan<PlacedObject> LayerObjects_5_1();
RowSpan<PlacedObject> LayerObjects_6_0();
RowSpan<PlacedObject> LayerObjects_6_1();
RowSpan<PlacedObject> LayerObjects_7_0();
RowSpan<PlacedObject> LayerObjects_7_1();
RowSpan<PlacedObject> LayerObjects_8_0();
RowSpan<PlacedObject> LayerObjects_8_1();
RowSpan<PlacedObject> LayerObjects_9_0();
RowSpan<PlacedObject> LayerObjects_9_1();

} // namespace LevelRows
