// The GUI's placeholder resources:
// - the default skins below "Resources/Skins/<name>/<name>" (".gui" frame records and ".png"
//   atlas): "DefaultFormSkin" with 7 frames of 32 x 32 and 8-pixel borders (caption, left,
//   right and bottom border, close button normal, pressed, hover), "DefaultButtonSkin" with 5
//   frames of 32 x 32 and 8-pixel borders (normal, pressed, hover, focused, disabled) and
//   "DefaultRadioButtonSkin" with 10 frames of 16 x 16 and 4-pixel borders (unchecked focused,
//   normal, disabled, hover, pressed, then the same checked). The frames stand side by side from
//   the atlas's bottom-left corner; each has a flat border colour and a flat centre colour
//   (kSkins below), which the GUI's tests read back;
// - "White.png" and the form picture "Gray.png" in "Resources/Skins";
// - the overlays "Highlight.png" and "Shade.png" in "Resources/Skins/Overlays";
// - the cursor "Resources/Cursors/Arrow.png": a 32 x 32 white arrow with a black outline whose
//   tip is the image's top-left pixel, transparent around it.

#include "ResGen.h"
#include "ResGen_Png.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgba {
    unsigned char r, g, b, a;
};

struct Skin {
    const char* name;
    int frameCount;
    int frameSide; // pixels
    int border;    // pixels
    int atlasWidth;
    int atlasHeight;
    // Frame i: border colour borderBase + i * step, centre colour centreBase + i * step (grey
    // levels, opaque).
    int borderBase;
    int centreBase;
    int step;
};

const Skin kSkins[] = {
    {"DefaultFormSkin", 7, 32, 8, 256, 32, 40, 180, 10},
    {"DefaultButtonSkin", 5, 32, 8, 256, 32, 64, 200, 8},
    {"DefaultRadioButtonSkin", 10, 16, 4, 256, 16, 30, 150, 10},
};

void PutFloat(std::vector<unsigned char>& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((bits >> shift) & 0xFFu));
}

// Pixels top row first.
std::vector<unsigned char> Fill(int width, int height, Rgba colour) {
    std::vector<unsigned char> out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (int i = 0; i < width * height; ++i) out.insert(out.end(), {colour.r, colour.g, colour.b, colour.a});
    return out;
}

unsigned char Grey(int level) { return static_cast<unsigned char>(level > 255 ? 255 : level); }

bool WriteSkin(const std::string& skins, const Skin& skin) {
    const std::string base = skins + "/" + skin.name + "/" + skin.name;
    std::vector<unsigned char> records;
    const auto count = static_cast<std::uint32_t>(skin.frameCount);
    for (int shift = 0; shift < 32; shift += 8) records.push_back(static_cast<unsigned char>((count >> shift) & 0xFFu));

    std::vector<unsigned char> atlas = Fill(skin.atlasWidth, skin.atlasHeight, {0, 0, 0, 0});
    const float side = static_cast<float>(skin.frameSide);
    const float border = static_cast<float>(skin.border);
    for (int i = 0; i < skin.frameCount; ++i) {
        const float x = static_cast<float>(i * skin.frameSide);
        for (const float value : {x, 0.0f, side, side, border, side - border, border, side - border}) {
            PutFloat(records, value);
        }
        const Rgba edge = {Grey(skin.borderBase + i * skin.step), Grey(skin.borderBase + i * skin.step),
                           Grey(skin.borderBase + i * skin.step), 255};
        const Rgba centre = {Grey(skin.centreBase + i * skin.step), Grey(skin.centreBase + i * skin.step),
                             Grey(skin.centreBase + i * skin.step), 255};
        // Frames stand on the atlas's bottom row: row r from the top is row (atlasHeight - 1 - r)
        // from the bottom.
        for (int fy = 0; fy < skin.frameSide; ++fy) {
            for (int fx = 0; fx < skin.frameSide; ++fx) {
                const bool inner = fx >= skin.border && fx < skin.frameSide - skin.border && fy >= skin.border &&
                                   fy < skin.frameSide - skin.border;
                const Rgba c = inner ? centre : edge;
                const int row = skin.atlasHeight - 1 - fy;
                const std::size_t at =
                    (static_cast<std::size_t>(row) * static_cast<std::size_t>(skin.atlasWidth) +
                     static_cast<std::size_t>(i * skin.frameSide + fx)) * 4u;
                atlas[at] = c.r;
                atlas[at + 1] = c.g;
                atlas[at + 2] = c.b;
                atlas[at + 3] = c.a;
            }
        }
    }
    return ResGen::WriteFile(base + ".gui", records.data(), records.size()) &&
           ResGen::WritePng(base + ".png", skin.atlasWidth, skin.atlasHeight, atlas);
}

// Column c of row r (from the top) lies inside the arrow when c <= r / 2 on the first 24 rows;
// its left edge, its slanted edge and its last row are the outline.
std::vector<unsigned char> Arrow() {
    constexpr int kSide = 32;
    std::vector<unsigned char> out = Fill(kSide, kSide, {0, 0, 0, 0});
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c <= r / 2; ++c) {
            const bool outline = c == 0 || c == r / 2 || r == 23;
            const unsigned char v = outline ? 0 : 255;
            const std::size_t at = (static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(c)) * 4u;
            out[at] = v;
            out[at + 1] = v;
            out[at + 2] = v;
            out[at + 3] = 255;
        }
    }
    return out;
}

bool GenerateGui(const std::string& resources) {
    const std::string skins = resources + "/Skins";
    bool ok = true;
    for (const Skin& skin : kSkins) ok = ok && WriteSkin(skins, skin);
    ok = ok && ResGen::WritePng(skins + "/White.png", 8, 8, Fill(8, 8, {255, 255, 255, 255}));
    ok = ok && ResGen::WritePng(skins + "/Gray.png", 64, 64, Fill(64, 64, {128, 128, 128, 255}));
    ok = ok && ResGen::WritePng(skins + "/Overlays/Highlight.png", 8, 8, Fill(8, 8, {255, 255, 255, 96}));
    ok = ok && ResGen::WritePng(skins + "/Overlays/Shade.png", 8, 8, Fill(8, 8, {0, 0, 0, 128}));
    ok = ok && ResGen::WritePng(resources + "/Cursors/Arrow.png", 32, 32, Arrow());
    return ok;
}

} // namespace

RESGEN_REGISTER("gui skins and cursors", &GenerateGui);
