// The game's other pictures:
// - "Resources/ParticleSystems/Particle_Texture.png": a 32 x 32 soft white dot whose alpha
//   falls from the centre to the edge; the particle systems tint it.
// - "Resources/GameIcon/GameIcon.ico": the window icon, images of 16, 32 and 48 pixels, each a
//   32-bit bitmap (colours bottom row first, then the 1-bit transparency mask), the form the
//   platform's icon reader takes.
// - "Resources/TileMaps/<level folder>/tileBank_grid.png" for the six play levels: 512 x 512,
//   16 x 16 tiles of 32 pixels. Tile {atlas column c, atlas row r} sits in image column c from
//   the left and row r from the bottom. {0, 0} is the level's floor; {1, 0} and {2, 0} are its
//   two wall tiles (the walls that also stop bullets and pickups); {3, 0} water, {4, 0} hedge,
//   {5, 0} boulder and {6, 0} pit are solid scenery; every other tile is a dark solid block
//   marked with its atlas column and row. Each level has its own floor and wall colours.

#include "ResGen.h"
#include "ResGen_Canvas.h"

#include "Core_Random.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ResGen::Canvas;
using ResGen::Rgba;

bool WriteParticleTexture(const std::string& resources) {
    constexpr int kSide = 32;
    Canvas dot(kSide, kSide, Rgba{255, 255, 255, 0});
    const float centre = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / centre;
            const float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            dot.Blend(x, y, ResGen::kWhite, fall * fall);
        }
    }
    return ResGen::WriteCanvas(resources + "/ParticleSystems/Particle_Texture.png", dot);
}

// The icon's picture at `side` pixels: a gold chest on a teal tile, the blue and the red
// player's dots above it.
Canvas IconPicture(int side) {
    const float s = static_cast<float>(side);
    Canvas c(side, side);
    c.FillRoundRect(0.0f, 0.0f, s, s, s * 0.2f, Rgba{20, 90, 90, 255});
    c.FillRoundRect(s * 0.16f, s * 0.42f, s * 0.84f, s * 0.86f, s * 0.06f, Rgba{130, 80, 35, 255});
    c.FillRect(s * 0.16f, s * 0.56f, s * 0.84f, s * 0.62f, Rgba{250, 200, 60, 255});
    c.FillRect(s * 0.45f, s * 0.5f, s * 0.55f, s * 0.7f, Rgba{250, 220, 110, 255});
    c.FillCircle(s * 0.32f, s * 0.24f, s * 0.13f, Rgba{50, 120, 240, 255});
    c.FillCircle(s * 0.68f, s * 0.24f, s * 0.13f, Rgba{230, 50, 50, 255});
    return c;
}

void PutLittle(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFFu));
}

// One icon image: the bitmap header with the doubled height, BGRA rows bottom first, then the
// mask rows (1 = transparent), each padded to 32 bits.
std::vector<unsigned char> IconImage(const Canvas& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    const std::uint32_t maskRow = static_cast<std::uint32_t>((w + 31) / 32 * 4);
    std::vector<unsigned char> out;
    PutLittle(out, 40, 4);
    PutLittle(out, static_cast<std::uint32_t>(w), 4);
    PutLittle(out, static_cast<std::uint32_t>(2 * h), 4);
    PutLittle(out, 1, 2);  // planes
    PutLittle(out, 32, 2); // bits per pixel
    PutLittle(out, 0, 4);  // uncompressed
    PutLittle(out, static_cast<std::uint32_t>(w * h * 4) + maskRow * static_cast<std::uint32_t>(h), 4);
    for (int i = 0; i < 4; ++i) PutLittle(out, 0, 4); // resolution, palette
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = picture.At(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, p.a});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<unsigned char> row(maskRow, 0);
        for (int x = 0; x < w; ++x) {
            if (picture.At(x, y).a < 128) row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool WriteIcon(const std::string& resources) {
    const int sides[] = {16, 32, 48};
    std::vector<std::vector<unsigned char>> images;
    for (const int side : sides) images.push_back(IconImage(IconPicture(side)));
    std::vector<unsigned char> out;
    PutLittle(out, 0, 2);
    PutLittle(out, 1, 2); // an icon
    PutLittle(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<unsigned char>(sides[i]));
        out.push_back(static_cast<unsigned char>(sides[i]));
        out.push_back(0); // no palette
        out.push_back(0);
        PutLittle(out, 1, 2);
        PutLittle(out, 32, 2);
        PutLittle(out, static_cast<std::uint32_t>(images[i].size()), 4);
        PutLittle(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return ResGen::WriteFile(resources + "/GameIcon/GameIcon.ico", out.data(), out.size());
}

// Floor and wall colours of one play level.
struct LevelLook {
    Rgba floor;
    Rgba wallA;
    Rgba wallB;
};

const LevelLook kLooks[ResGen::kPlayLevelCount] = {
    {{196, 178, 128, 255}, {118, 118, 128, 255}, {150, 88, 64, 255}},  // sand
    {{112, 158, 84, 255}, {112, 104, 92, 255}, {70, 110, 60, 255}},    // grass
    {{150, 156, 166, 255}, {84, 90, 110, 255}, {120, 84, 60, 255}},    // stone
    {{190, 152, 104, 255}, {130, 104, 70, 255}, {96, 118, 120, 255}},  // temple
    {{96, 124, 96, 255}, {88, 96, 88, 255}, {110, 80, 110, 255}},      // moss
    {{124, 108, 134, 255}, {70, 64, 84, 255}, {140, 70, 60, 255}},     // dungeon
};

constexpr int kTile = 32;
constexpr int kTilesPerSide = 16;

void Floor(Canvas& t, Rgba colour, Core::Random& random) {
    t.FillRect(0.0f, 0.0f, kTile, kTile, colour);
    for (int i = 0; i < 14; ++i) {
        const float x = static_cast<float>(random.Next() % kTile);
        const float y = static_cast<float>(random.Next() % kTile);
        t.FillCircle(x, y, 1.2f, ResGen::Shade(colour, random.Next() % 2 == 0 ? 0.12f : -0.12f));
    }
    t.FillRect(0.0f, 0.0f, kTile, 1.0f, ResGen::Shade(colour, -0.08f));
    t.FillRect(0.0f, 0.0f, 1.0f, kTile, ResGen::Shade(colour, -0.08f));
}

void Bricks(Canvas& t, Rgba colour) {
    const Rgba mortar = ResGen::Shade(colour, -0.45f);
    t.FillRect(0.0f, 0.0f, kTile, kTile, mortar);
    for (int row = 0; row < 4; ++row) {
        const float y = static_cast<float>(row * 8);
        const float shift = row % 2 == 0 ? 0.0f : -8.0f;
        for (float x = shift; x < kTile; x += 16.0f) {
            t.FillRect(x + 1.0f, y + 1.0f, x + 15.0f, y + 7.0f, colour);
            t.FillRect(x + 1.0f, y + 1.0f, x + 15.0f, y + 2.0f, ResGen::Shade(colour, 0.2f));
        }
    }
}

Canvas Tile(int column, int row, const LevelLook& look, Core::Random& random) {
    Canvas t(kTile, kTile);
    if (row == 0 && column <= 6) {
        switch (column) {
        case 0:
            Floor(t, look.floor, random);
            break;
        case 1:
            Bricks(t, look.wallA);
            break;
        case 2:
            Bricks(t, look.wallB);
            t.FillRect(0.0f, 0.0f, kTile, 2.0f, ResGen::Shade(look.wallB, 0.35f));
            break;
        case 3:
            t.FillRect(0.0f, 0.0f, kTile, kTile, Rgba{40, 100, 180, 255});
            for (const float y : {8.0f, 20.0f}) {
                t.Line({4.0f, y}, {12.0f, y - 3.0f}, 2.0f, Rgba{140, 190, 240, 255});
                t.Line({12.0f, y - 3.0f}, {20.0f, y}, 2.0f, Rgba{140, 190, 240, 255});
            }
            break;
        case 4:
            Floor(t, look.floor, random);
            t.FillCircle(16.0f, 17.0f, 15.0f, Rgba{30, 90, 40, 255});
            t.FillCircle(12.0f, 13.0f, 8.0f, Rgba{60, 140, 60, 255});
            t.FillCircle(21.0f, 19.0f, 7.0f, Rgba{50, 125, 55, 255});
            break;
        case 5:
            Floor(t, look.floor, random);
            t.FillEllipse(16.0f, 18.0f, 15.0f, 12.0f, Rgba{70, 70, 76, 255});
            t.FillEllipse(13.0f, 14.0f, 9.0f, 6.0f, Rgba{130, 130, 138, 255});
            break;
        default:
            t.FillRect(0.0f, 0.0f, kTile, kTile, Rgba{12, 10, 16, 255});
            t.FillRect(0.0f, 0.0f, kTile, 3.0f, ResGen::Shade(look.floor, -0.3f));
            break;
        }
        return t;
    }
    // A solid block marked with its atlas entry, for tiles no level asks for yet.
    t.FillRect(0.0f, 0.0f, kTile, kTile, Rgba{52, 50, 60, 255});
    t.FillRect(1.0f, 1.0f, kTile - 1.0f, kTile - 1.0f, Rgba{68, 66, 78, 255});
    const std::string mark = std::to_string(column) + "," + std::to_string(row);
    t.Label(*ResGen::LoadFace(ResGen::FaceStyle::Mono), 11.0f, mark, kTile / 2.0f, kTile / 2.0f, Rgba{150, 150, 165, 255});
    return t;
}

bool WriteTileAtlases(const std::string& resources) {
    if (ResGen::LoadFace(ResGen::FaceStyle::Mono) == nullptr) return false;
    for (int level = 0; level < ResGen::kPlayLevelCount; ++level) {
        Canvas atlas(kTile * kTilesPerSide, kTile * kTilesPerSide);
        Core::Random random(static_cast<std::uint32_t>(100 + level));
        for (int column = 0; column < kTilesPerSide; ++column) {
            for (int row = 0; row < kTilesPerSide; ++row) {
                atlas.Paste(Tile(column, row, kLooks[level], random), column * kTile,
                            (kTilesPerSide - 1 - row) * kTile);
            }
        }
        const std::string path =
            resources + "/TileMaps/" + ResGen::kPlayLevelGridFolders[level] + "/tileBank_grid.png";
        if (!ResGen::WriteCanvas(path, atlas)) return false;
    }
    return true;
}

bool GenerateGameImages(const std::string& resources) {
    return WriteParticleTexture(resources) && WriteIcon(resources) && WriteTileAtlases(resources);
}

} // namespace

RESGEN_REGISTER("particle texture, window icon and tile atlases", &GenerateGameImages);
