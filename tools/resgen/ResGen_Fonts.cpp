// The bitmap fonts below "Resources/Fonts/<name>/<name>": a square atlas of ten cells a row
// holding characters 32 to 127 ("<name>.png") and its metrics ("<name>.fbf"), each drawn from a
// DejaVu face (Debian's fonts-dejavu-core) at its own size and colour, one row of kFonts each.
// Coverage is the alpha; an outlined font has a dark edge of `outline` pixels around its
// glyphs, so that it reads on any background.
//
// Placement: in every cell the pen stands kPenX pixels from the cell's left edge (the glyph's
// xOffset) and the baseline so far below its top that the face's ascent-to-descent height sits
// in the middle of the cell. The header makes the measured ink box of a glyph start yOffset
// pixels below the line's top, yOffset being the ink's top in the cell.
//
// DefaultFont: 320 x 320, 32-pixel cells, DejaVu Sans Mono at 24 pixels, white.

#include "ResGen.h"
#include "ResGen_Png.h"
#include "ResGen_TrueType.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Colour {
    unsigned char r, g, b;
};

struct FontRow {
    const char* name;
    ResGen::FaceStyle face;
    int cell;          // pixels; the atlas is ten cells a side
    float pixelHeight; // ascent to descent, pixels
    Colour colour;
    float outline;     // pixels of dark edge, 0 for none
};

constexpr Colour kWhiteInk{255, 255, 255};
const FontRow kFonts[] = {
    {"DefaultFont", ResGen::FaceStyle::Mono, 32, 24.0f, kWhiteInk, 0.0f},
    {"OptionsFontBig", ResGen::FaceStyle::SansBold, 64, 48.0f, {255, 236, 170}, 2.5f},
    {"OptionsFontSmall", ResGen::FaceStyle::SansBold, 48, 32.0f, kWhiteInk, 2.0f},
    {"ScreenFont", ResGen::FaceStyle::Sans, 40, 28.0f, kWhiteInk, 1.5f},
    {"SignFont", ResGen::FaceStyle::SerifBold, 32, 22.0f, {255, 230, 150}, 2.0f},
    {"UIFontBlack", ResGen::FaceStyle::SansBold, 22, 17.0f, {0, 0, 0}, 0.0f},
    {"UIFontBlackBig", ResGen::FaceStyle::SansBold, 40, 28.0f, {0, 0, 0}, 0.0f},
    {"UIFontGrey", ResGen::FaceStyle::SansBold, 22, 17.0f, {96, 96, 96}, 0.0f},
    {"UIFontWhite", ResGen::FaceStyle::SansBold, 32, 22.0f, kWhiteInk, 2.0f},
};

constexpr int kColumns = 10;
constexpr int kFirstCharacter = 32;
constexpr int kCharacterCount = 96;
constexpr int kPenX = 4;
constexpr Colour kOutlineInk{24, 16, 8};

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

// Header values in file order: [0], [1], [2], [3] cell, [4], [5], [9] line height, [8].
std::vector<unsigned char> Metrics(const FontRow& font, const char16_t* faceName, const std::vector<Glyph>& glyphs) {
    std::vector<unsigned char> out;
    std::int32_t nameLength = 0;
    while (faceName[nameLength] != u'\0') ++nameLength;
    PutInt(out, nameLength);
    for (std::int32_t i = 0; i < nameLength; ++i) Put16(out, static_cast<std::uint16_t>(faceName[i]));
    PutInt(out, static_cast<std::int32_t>(font.pixelHeight)); // [0] the size the font was drawn at
    PutInt(out, 0);                                           // [1] no shift of the ink boxes
    PutInt(out, 0);                                           // [2]
    PutInt(out, font.cell);                                   // [3]
    PutInt(out, 0);                                           // [4]
    PutInt(out, font.cell);                                   // [5] measuring starts at the line's top
    PutInt(out, font.cell);                                   // [9] line height
    PutInt(out, 0);                                           // [8]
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

// The largest value of `coverage` (cell x cell) within `radius` of each pixel, with a soft last
// pixel; only the pixels within reach of the ink box [x0, x1) x [y0, y1) can change.
std::vector<float> Dilate(const std::vector<float>& coverage, int cell, float radius, int x0, int y0, int x1, int y1) {
    std::vector<float> out(coverage.size(), 0.0f);
    const int reach = static_cast<int>(std::ceil(radius));
    const int side = 2 * reach + 1;
    std::vector<float> weights(static_cast<std::size_t>(side * side));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            weights[static_cast<std::size_t>((dy + reach) * side + dx + reach)] =
                std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
        }
    }
    for (int y = std::max(0, y0 - reach); y < std::min(cell, y1 + reach); ++y) {
        for (int x = std::max(0, x0 - reach); x < std::min(cell, x1 + reach); ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= cell) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= cell) continue;
                    best = std::max(best, weights[static_cast<std::size_t>((dy + reach) * side + dx + reach)] *
                                              coverage[static_cast<std::size_t>(sy * cell + sx)]);
                }
            }
            out[static_cast<std::size_t>(y * cell + x)] = best;
        }
    }
    return out;
}

bool WriteFont(const std::string& resources, const FontRow& font) {
    const ResGen::Face* const face = ResGen::LoadFace(font.face);
    if (face == nullptr) return false;
    const float scale = ResGen::ScaleForHeight(*face, font.pixelHeight);
    const int cell = font.cell;
    const int atlasSide = cell * kColumns;
    const int baseline =
        (cell - static_cast<int>(font.pixelHeight)) / 2 + static_cast<int>(std::lround(face->ascent * scale));
    const int edge = static_cast<int>(std::ceil(font.outline));

    int spaceAdvance = 0;
    int spaceBearing = 0;
    stbtt_GetCodepointHMetrics(&face->info, ' ', &spaceAdvance, &spaceBearing);

    // Transparent texels carry the glyph colour, so that filtering does not darken the edges.
    std::vector<unsigned char> atlas(static_cast<std::size_t>(atlasSide) * static_cast<std::size_t>(atlasSide) * 4u, 0);
    for (std::size_t i = 0; i < atlas.size(); i += 4) {
        atlas[i] = font.colour.r;
        atlas[i + 1] = font.colour.g;
        atlas[i + 2] = font.colour.b;
    }

    std::vector<Glyph> glyphs;
    for (int i = 0; i < kCharacterCount; ++i) {
        const int character = kFirstCharacter + i;
        Glyph g;
        g.code = static_cast<std::uint16_t>(character);
        g.xOffset = static_cast<float>(kPenX);
        const int index = stbtt_FindGlyphIndex(&face->info, character);
        int advance = spaceAdvance;
        int bearing = 0;
        if (index != 0) stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
        g.advance = static_cast<std::int32_t>(std::lround(static_cast<float>(advance) * scale)) + edge;

        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        if (index != 0 && stbtt_IsGlyphEmpty(&face->info, index) == 0) {
            stbtt_GetGlyphBitmapBox(&face->info, index, scale, scale, &x0, &y0, &x1, &y1);
        }
        const int inkWidth = x1 - x0;
        const int inkHeight = y1 - y0;
        if (inkWidth > 0 && inkHeight > 0) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(inkWidth) * static_cast<std::size_t>(inkHeight), 0);
            stbtt_MakeGlyphBitmap(&face->info, bitmap.data(), inkWidth, inkHeight, inkWidth, scale, scale, index);
            std::vector<float> coverage(static_cast<std::size_t>(cell) * static_cast<std::size_t>(cell), 0.0f);
            for (int y = 0; y < inkHeight; ++y) {
                for (int x = 0; x < inkWidth; ++x) {
                    const int cx = kPenX + x0 + x;
                    const int cy = baseline + y0 + y;
                    if (cx < 0 || cy < 0 || cx >= cell || cy >= cell) continue;
                    coverage[static_cast<std::size_t>(cy * cell + cx)] =
                        static_cast<float>(bitmap[static_cast<std::size_t>(y * inkWidth + x)]) / 255.0f;
                }
            }
            const int inkLeft = kPenX + x0;
            const int inkTop = baseline + y0;
            const std::vector<float> outline =
                font.outline > 0.0f
                    ? Dilate(coverage, cell, font.outline, inkLeft, inkTop, inkLeft + inkWidth, inkTop + inkHeight)
                    : std::vector<float>(coverage.size(), 0.0f);
            const int cellLeft = (i % kColumns) * cell;
            const int cellTop = (i / kColumns) * cell;
            for (int cy = std::max(0, inkTop - edge); cy < std::min(cell, inkTop + inkHeight + edge); ++cy) {
                for (int cx = std::max(0, inkLeft - edge); cx < std::min(cell, inkLeft + inkWidth + edge); ++cx) {
                    const float ink = coverage[static_cast<std::size_t>(cy * cell + cx)];
                    const float alpha = std::max(ink, outline[static_cast<std::size_t>(cy * cell + cx)]);
                    if (alpha <= 0.0f) continue;
                    const std::size_t at = (static_cast<std::size_t>(cellTop + cy) * static_cast<std::size_t>(atlasSide) +
                                            static_cast<std::size_t>(cellLeft + cx)) * 4u;
                    const float t = ink / alpha; // share of glyph colour against outline colour
                    const auto channel = [t](unsigned char glyph, unsigned char dark) {
                        return static_cast<unsigned char>(
                            std::lround(static_cast<float>(dark) + (static_cast<float>(glyph) - dark) * t));
                    };
                    atlas[at] = channel(font.colour.r, kOutlineInk.r);
                    atlas[at + 1] = channel(font.colour.g, kOutlineInk.g);
                    atlas[at + 2] = channel(font.colour.b, kOutlineInk.b);
                    atlas[at + 3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
                }
            }
            g.width = inkWidth + 2 * edge;
            g.height = inkHeight + 2 * edge;
            g.yOffset = baseline + y0 - edge;
        }
        glyphs.push_back(g);
    }

    const std::string base = resources + "/Fonts/" + font.name + "/" + font.name;
    const std::vector<unsigned char> metrics = Metrics(font, face->name, glyphs);
    return ResGen::WritePng(base + ".png", atlasSide, atlasSide, atlas) &&
           ResGen::WriteFile(base + ".fbf", metrics.data(), metrics.size());
}

bool GenerateFonts(const std::string& resources) {
    for (const FontRow& font : kFonts) {
        if (!WriteFont(resources, font)) return false;
    }
    return true;
}

RESGEN_REGISTER("bitmap fonts", &GenerateFonts);

} // namespace
