// The default bitmap font, "Resources/Fonts/DefaultFont/DefaultFont": a 320 x 320 atlas of
// 32-pixel cells, ten per row, holding characters 32 to 127 in white with coverage as alpha,
// and its ".fbf" metrics. Drawn from DejaVu Sans Mono (Debian's fonts-dejavu-core).
//
// Placement: in every cell the pen stands kPenX pixels from the cell's left edge (the glyph's
// xOffset) and the baseline kBaseline pixels below its top. The header makes the measured ink
// box of a glyph start yOffset pixels below the line's top, yOffset being the ink's top in the
// cell.

#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "ResGen.h"
#include "ResGen_Png.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char16_t kFontName[] = u"DejaVu Sans Mono";

constexpr int kCell = 32;            // pixels
constexpr int kColumns = 10;
constexpr int kAtlasSide = kCell * kColumns;
constexpr int kFirstCharacter = 32;
constexpr int kCharacterCount = 96;
constexpr float kPixelHeight = 24.0f; // ascent to descent, pixels
constexpr int kPenX = 4;
constexpr int kLineHeight = kCell;

struct Glyph {
    std::uint16_t code = 0;
    std::int32_t width = 0;
    std::int32_t advance = 0;
    std::int32_t height = 0;
    float xOffset = 0.0f;
    std::int32_t spacing = 0;
    std::int32_t yOffset = 0;
};

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutInt(std::vector<unsigned char>& out, std::int32_t v) { Put32(out, static_cast<std::uint32_t>(v)); }

void PutFloat(std::vector<unsigned char>& out, float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v), "32-bit floats");
    std::memcpy(&bits, &v, sizeof(bits));
    Put32(out, bits);
}

bool ReadFontFile(std::vector<unsigned char>& data) {
    std::FILE* const f = std::fopen(kFontFile, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "resgen: cannot read %s (install fonts-dejavu-core)\n", kFontFile);
        return false;
    }
    unsigned char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    return !data.empty();
}

// Header values in file order: [0], [1], [2], [3] cell, [4], [5], [9] line height, [8].
std::vector<unsigned char> Metrics(const std::vector<Glyph>& glyphs) {
    std::vector<unsigned char> out;
    const std::int32_t nameLength = static_cast<std::int32_t>(sizeof(kFontName) / sizeof(kFontName[0]) - 1);
    PutInt(out, nameLength);
    for (std::int32_t i = 0; i < nameLength; ++i) Put16(out, static_cast<std::uint16_t>(kFontName[i]));
    PutInt(out, static_cast<std::int32_t>(kPixelHeight)); // [0] the size the font was drawn at
    PutInt(out, 0);                                      // [1] no shift of the ink boxes
    PutInt(out, 0);                                      // [2]
    PutInt(out, kCell);                                  // [3]
    PutInt(out, 0);                                      // [4]
    PutInt(out, kCell);                                  // [5] measuring starts at the line's top
    PutInt(out, kLineHeight);                            // [9]
    PutInt(out, 0);                                      // [8]
    for (const Glyph& g : glyphs) {
        Put16(out, g.code);
        PutInt(out, g.width);
        PutInt(out, g.advance);
        PutInt(out, g.height);
        PutInt(out, 0);
        PutInt(out, 0);
        PutFloat(out, g.xOffset);
        PutInt(out, g.spacing);
        PutInt(out, g.yOffset);
    }
    return out;
}

bool GenerateDefaultFont(const std::string& resources) {
    std::vector<unsigned char> data;
    if (!ReadFontFile(data)) return false;
    stbtt_fontinfo font;
    if (stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        std::fprintf(stderr, "resgen: %s is not a font\n", kFontFile);
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, kPixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const int baseline = (kCell - static_cast<int>(kPixelHeight)) / 2 + static_cast<int>(std::lround(ascent * scale));

    int spaceAdvance = 0;
    int spaceBearing = 0;
    stbtt_GetCodepointHMetrics(&font, ' ', &spaceAdvance, &spaceBearing);

    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4u, 0);
    for (std::size_t i = 0; i < atlas.size(); i += 4) atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;

    std::vector<Glyph> glyphs;
    for (int i = 0; i < kCharacterCount; ++i) {
        const int character = kFirstCharacter + i;
        Glyph g;
        g.code = static_cast<std::uint16_t>(character);
        g.xOffset = static_cast<float>(kPenX);
        const int index = stbtt_FindGlyphIndex(&font, character);
        int advance = spaceAdvance;
        int bearing = 0;
        if (index != 0) stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        g.advance = static_cast<std::int32_t>(std::lround(advance * scale));

        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        if (index != 0 && stbtt_IsGlyphEmpty(&font, index) == 0) {
            stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
        }
        const int inkWidth = x1 - x0;
        const int inkHeight = y1 - y0;
        if (inkWidth > 0 && inkHeight > 0) {
            std::vector<unsigned char> coverage(static_cast<std::size_t>(inkWidth) * inkHeight, 0);
            stbtt_MakeGlyphBitmap(&font, coverage.data(), inkWidth, inkHeight, inkWidth, scale, scale, index);
            const int cellLeft = (i % kColumns) * kCell;
            const int cellTop = (i / kColumns) * kCell;
            for (int y = 0; y < inkHeight; ++y) {
                for (int x = 0; x < inkWidth; ++x) {
                    const int cx = kPenX + x0 + x;
                    const int cy = baseline + y0 + y;
                    if (cx < 0 || cy < 0 || cx >= kCell || cy >= kCell) continue;
                    const std::size_t at = (static_cast<std::size_t>(cellTop + cy) * kAtlasSide + cellLeft + cx) * 4u;
                    atlas[at + 3] = coverage[static_cast<std::size_t>(y) * inkWidth + x];
                }
            }
            g.width = inkWidth;
            g.height = inkHeight;
            g.yOffset = baseline + y0;
        }
        glyphs.push_back(g);
    }

    const std::string base = resources + "/Fonts/DefaultFont/DefaultFont";
    const std::vector<unsigned char> metrics = Metrics(glyphs);
    return ResGen::WritePng(base + ".png", kAtlasSide, kAtlasSide, atlas) &&
           ResGen::WriteFile(base + ".fbf", metrics.data(), metrics.size());
}

RESGEN_REGISTER("default font", &GenerateDefaultFont);

} // namespace
