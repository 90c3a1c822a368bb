// Rendering grid files (the text a level's "rendering_grid.txt" holds) read into a tile map of
// the size the levels use.

#include "Brackwell_TileMap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One map for every input: building its 100 x 100 cells would take longer than reading.
    static const Core::Pointer<Brackwell::TileMap> map(
        new Brackwell::TileMap(100, 100, Core::Pointer<Brackwell::TileBank>(), Core::String()));
    map->ReadRenderingGridText(reinterpret_cast<const char*>(data), size);
    return 0;
}
