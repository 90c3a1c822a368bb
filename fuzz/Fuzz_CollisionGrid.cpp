// Collision grid files (the text a level's "collision_grid.txt" holds) read into a tile map.

#include "Collision_TileMap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Collision2D::TileMap map;
    map.ReadInformationFromText(reinterpret_cast<const char*>(data), size);
    return 0;
}
