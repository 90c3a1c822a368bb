// Colour-coded images for the drawables' tests: a sprite sheet whose every frame has its own
// colour, and a tile atlas whose every tile encodes its index.
//
// "Resources/Animations/test/Frames4x2.png": 128 x 64 pixels, 4 columns x 2 rows of 32 x 32
// frames. Sheet row 0 is the bottom row of the image; frame i sits at column i mod 4, row i div 4
// and is filled with kFrameColours[i], except its left 8 pixel columns, which are white so that
// a horizontal flip shows.
//
// "Resources/TileMaps/test/atlas/tileBank_grid.png": 256 x 256 pixels, 16 x 16 tiles of 16
// pixels, running column-major and bottom-up: tile t sits in column t div 16 from the left and
// row t mod 16 from the bottom, and is filled with (16 (t div 16) + 8, 16 (t mod 16) + 8, 160).

#include "ResGen.h"
#include "ResGen_Png.h"

#include <string>
#include <vector>

namespace {

constexpr int kFrameSide = 32;   // pixels
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 2;
constexpr int kMarkerWidth = 8;  // pixels of white at the left of every frame
constexpr unsigned char kFrameColours[kSheetColumns * kSheetRows][3] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 128, 0}, {128, 0, 255}};

constexpr int kTileSide = 16; // pixels
constexpr int kTilesPerSide = 16;

// An RGBA image, top row first, filled by pixel(x, y) with y counted from the bottom.
template <typename Pixel>
std::vector<unsigned char> FillBottomUp(int width, int height, Pixel pixel) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (int top = 0; top < height; ++top) {
        for (int x = 0; x < width; ++x) {
            const std::vector<unsigned char> p = pixel(x, height - 1 - top);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return rgba;
}

bool GenerateSheets(const std::string& resources) {
    const int sheetWidth = kFrameSide * kSheetColumns;
    const int sheetHeight = kFrameSide * kSheetRows;
    const std::vector<unsigned char> sheet = FillBottomUp(sheetWidth, sheetHeight, [](int x, int y) {
        if (x % kFrameSide < kMarkerWidth) return std::vector<unsigned char>{255, 255, 255, 255};
        const unsigned char* const c = kFrameColours[(y / kFrameSide) * kSheetColumns + x / kFrameSide];
        return std::vector<unsigned char>{c[0], c[1], c[2], 255};
    });

    const int atlasSide = kTileSide * kTilesPerSide;
    const std::vector<unsigned char> atlas = FillBottomUp(atlasSide, atlasSide, [](int x, int y) {
        const int column = x / kTileSide;
        const int row = y / kTileSide;
        return std::vector<unsigned char>{static_cast<unsigned char>(16 * column + 8),
                                          static_cast<unsigned char>(16 * row + 8), 160, 255};
    });

    return ResGen::WritePng(resources + "/Animations/test/Frames4x2.png", sheetWidth, sheetHeight, sheet) &&
           ResGen::WritePng(resources + "/TileMaps/test/atlas/tileBank_grid.png", atlasSide, atlasSide, atlas);
}

} // namespace

RESGEN_REGISTER("sprite sheets and tile atlas", &GenerateSheets);
