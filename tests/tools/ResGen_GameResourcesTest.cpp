// The game's generated resources, read back through the engine's own readers: every animation
// sheet the levels open at the size the level data implies, each of its frames drawn and
// different from the others; the bitmap fonts; the sound effects and music; the window icon;
// the particle texture, cursor, skin and tile atlases.

#include "Core_Path.h"
#include "Engine_BitmapFont.h"
#include "Internal_ImageDecoder.h"
#include "PAL_FileSystem.h"
#include "PAL_IconFile.h"
#include "Renderer_ITexture.h"
#include "Sound_Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds an engine-style path with backslash separators below the Resources folder beside the
// executable; for example, Resource("Fonts\\UIFontGrey\\UIFontGrey") gives that stem under
// "<executable folder>\\Resources\\".
Core::String Resource(const std::string& relative) {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\" + relative.c_str();
}

// The same path converted by Core::ToNativePath, for the standard library readers
// (std::filesystem, std::ifstream) used below.
std::filesystem::path NativeResource(const std::string& relative) { return Core::ToNativePath(Resource(relative)); }

// The sheets the level data names: grid, frame count and the frame size of the collision actor
// each is paired with (the image is frame size x grid), but for the pause buttons and the
// controls picture, drawn smaller to fit their places in the play levels.
struct Sheet {
    // File name below Resources\\Animations without its ".png", which the tests append.
    const char* name;
    int columns;
    int rows;
    // May be fewer than columns x rows: Explosion has a 2 x 2 grid but three frames, so its fourth
    // cell is never cut or checked.
    int frames;
    int frameWidth;
    int frameHeight;
};

// Must name exactly the files in the Animations folder: the first test checks the count of 63, and
// the second compares the names with the folder.
const Sheet kSheets[] = {
    {"Gear", 1, 1, 1, 106, 106},           {"SettingBtn", 1, 1, 1, 536, 106},
    {"CheckBox", 2, 1, 2, 92, 92},         {"Blank", 1, 1, 1, 1, 1},
    {"background", 1, 1, 1, 1280, 720},    {"MorvaneRedLogo", 1, 1, 1, 1524, 444},
    {"CopyRight", 1, 1, 1, 1328, 36},      {"BrackwellLogo", 1, 1, 1, 800, 180},
    {"TeamLogo", 1, 1, 1, 1024, 768},      {"Hollowfen", 1, 1, 1, 419, 140},
    {"Controller", 1, 1, 1, 1024, 768},    {"Start", 1, 1, 1, 700, 334},
    {"StartFlash", 1, 1, 1, 700, 334},     {"Options", 1, 1, 1, 700, 334},
    {"OptionsFlash", 1, 1, 1, 700, 334},   {"Credits", 1, 1, 1, 700, 334},
    {"CreditsFlash", 1, 1, 1, 700, 334},   {"Quit", 1, 1, 1, 700, 334},
    {"QuitFlash", 1, 1, 1, 700, 334},      {"Game Logo", 1, 1, 1, 415, 296},
    {"PauseMenu", 1, 1, 1, 628, 590},      {"HUD", 1, 1, 1, 174, 64},
    {"HealthBar", 1, 1, 1, 120, 24},       {"ComboActivated", 3, 2, 6, 120, 24},
    {"ComboNone", 1, 1, 1, 120, 24},       {"OrbIndicator", 2, 2, 4, 20, 20},
    {"PlayerBlue", 1, 1, 1, 64, 64},       {"PlayerRed", 1, 1, 1, 64, 64},
    {"MenuBtn", 2, 2, 4, 400, 84},         {"ResumeBtn", 2, 2, 4, 400, 84},
    {"LoseScreen", 2, 1, 2, 542, 306},     {"Bomb", 1, 1, 1, 24, 24},
    {"Explosion", 2, 2, 3, 64, 64},        {"Blue Orb", 1, 1, 1, 24, 24},
    {"Green Orb", 1, 1, 1, 24, 24},        {"Red Orb", 1, 1, 1, 24, 24},
    {"EnemySpawner", 1, 1, 1, 50, 38},     {"XLabel", 1, 1, 1, 26, 59},
    {"TimerBarBG", 1, 1, 1, 56, 16},       {"TimerBar", 1, 1, 1, 50, 10},
    {"Bullet", 1, 1, 1, 12, 12},           {"Instruction", 2, 1, 2, 280, 210},
    {"Trap", 1, 1, 1, 64, 48},             {"Switch", 2, 1, 2, 32, 30},
    {"Gate_V8", 1, 1, 1, 64, 256},         {"FAST ENEMY", 2, 1, 2, 64, 64},
    {"SLOW ENEMY", 2, 1, 2, 64, 64},       {"ENEMY", 2, 1, 2, 64, 64},
    {"X", 1, 1, 1, 52, 64},                {"AmmoSpawner", 1, 1, 1, 32, 32},
    {"Treasure", 1, 1, 1, 64, 54},         {"Aim2", 1, 1, 1, 20, 20},
    {"Aim1", 1, 1, 1, 20, 20},             {"Key3", 1, 1, 1, 32, 32},
    {"KeyU", 1, 1, 1, 32, 32},             {"KeyA", 1, 1, 1, 32, 32},
    {"TreasureFeedback", 2, 1, 2, 54, 54}, {"Sign", 1, 1, 1, 32, 28},
    {"Gate_H4", 1, 1, 1, 128, 64},         {"Gate_V4", 1, 1, 1, 64, 128},
    {"Gate_H8", 1, 1, 1, 256, 64},         {"Bridge_8x4", 1, 1, 1, 128, 256},
    {"Bridge_Pillar", 1, 1, 1, 16, 64},
};

// The pixels of frame i of a decoded sheet, cut as the engine cuts it (row 0 at the bottom).
std::vector<unsigned char> FramePixels(const Renderer::DecodedImage& image, const Sheet& sheet, int frame) {
    // Frame i sits at column i mod columns and row i div columns, and top flips the row because
    // row 0 is the bottom band. For ComboActivated (3 x 2, 120 x 24), frame 4 gives column 1, row
    // 1, left 120 and top (2-1-1)*24 = 0, while frame 0 gives top 24.
    const int column = frame % sheet.columns;
    const int row = frame / sheet.columns;
    const int left = column * sheet.frameWidth;
    const int top = (sheet.rows - 1 - row) * sheet.frameHeight;
    std::vector<unsigned char> out;
    for (int y = top; y < top + sheet.frameHeight; ++y) {
        // Each image row is width*4 RGBA bytes, so a line of the frame starts at (y*width +
        // left)*4. Copying frameWidth*4 bytes per line leaves the result tightly packed at
        // frameWidth*frameHeight*4 bytes.
        const auto first = image.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + left) * 4;
        out.insert(out.end(), first, first + static_cast<std::ptrdiff_t>(sheet.frameWidth) * 4);
    }
    return out;
}

// Starting at index 3 and stepping by 4 reads only the alpha byte of each pixel; any alpha above
// zero counts as visible.
int VisiblePixels(const std::vector<unsigned char>& rgba) {
    int count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] > 0 ? 1 : 0;
    return count;
}

// Each sheet is read twice: through the renderer's texture loader to check its size, and through
// the image decoder to get raw pixels for the frame checks.
TEST(GameResources, EverySheetLoadsAtItsFrameSizeTimesItsGridWithDistinctDrawnFrames) {
    EXPECT_EQ(std::size(kSheets), 63u);
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        const Core::String path = Resource(std::string("Animations\\") + sheet.name + ".png");
        // The renderer's loader: without a texture cache it decodes and keeps the size.
        const Core::Pointer<Renderer::ITexture> texture = Renderer::LoadTexture(path, false);
        // ASSERT rather than EXPECT: a wrong size ends the test before FramePixels indexes the
        // decoded pixels with the listed grid, which could read past the buffer.
        ASSERT_EQ(texture->GetWidth(), sheet.frameWidth * sheet.columns);
        ASSERT_EQ(texture->GetHeight(), sheet.frameHeight * sheet.rows);

        Renderer::DecodedImage image;
        ASSERT_TRUE(Renderer::DecodeImageFile(path, image));
        std::vector<std::vector<unsigned char>> frames;
        for (int i = 0; i < sheet.frames; ++i) {
            frames.push_back(FramePixels(image, sheet, i));
            // Something a player can see: at least a tenth of the frame drawn.
            EXPECT_GE(VisiblePixels(frames.back()) * 10, sheet.frameWidth * sheet.frameHeight) << "frame " << i;
            // Compares the new frame with every earlier one, so every pair is checked once; six
            // frames make 15 comparisons.
            for (int j = 0; j < i; ++j) EXPECT_NE(frames[static_cast<std::size_t>(j)], frames.back()) << j << " " << i;
        }
    }
}

TEST(GameResources, TheAnimationsFolderHoldsExactlyTheListedSheets) {
    // Comparing sets fails on a missing file or an extra file alike; is_regular_file leaves
    // subfolders out of the comparison.
    std::set<std::string> expected;
    for (const Sheet& sheet : kSheets) expected.insert(std::string(sheet.name) + ".png");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(NativeResource("Animations"))) {
        if (entry.is_regular_file()) found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, expected);
}

TEST(GameResources, EveryFontLoadsWithMetricsASquareAtlasAndInkedGlyphs) {
    const char* const fonts[] = {"DefaultFont", "OptionsFontBig", "OptionsFontSmall", "ScreenFont", "SignFont",
                                 "UIFontBlack", "UIFontBlackBig", "UIFontGrey",       "UIFontWhite"};
    for (const char* name : fonts) {
        SCOPED_TRACE(name);
        // Folder and file stem share the font's name. The font is built from the stem, and the
        // test itself appends ".fbf" for the metrics and ".png" for the atlas.
        const std::string base = std::string("Fonts\\") + name + "\\" + name;
        const Core::Pointer<Engine::BitmapFont> font(new Engine::BitmapFont(Resource(base)));
        ASSERT_TRUE(font->HasMetrics());
        const int cell = font->GetCellSize();
        // Readable: glyph cells of at least 20 pixels.
        EXPECT_GE(cell, 20);
        // The atlas holds ten by ten cells, so with a 20-pixel cell it must be 200 x 200, and the
        // line height equals one cell.
        EXPECT_EQ(font->GetTexture()->GetWidth(), 10 * cell);
        EXPECT_EQ(font->GetTexture()->GetHeight(), 10 * cell);
        EXPECT_EQ(font->GetLineHeight(), static_cast<float>(cell));

        // The metrics file: the name, eight header values and 96 records of 34 bytes.
        std::ifstream metrics(NativeResource(base + ".fbf"), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(metrics)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 4u);
        // The first byte holds the name length. ASSERT_GE above guarantees that byte exists before
        // it is read. A name length of 11 makes the expected size 3300 + 22 = 3322 bytes.
        const std::size_t nameLength = static_cast<unsigned char>(bytes[0]);
        EXPECT_EQ(bytes.size(), 3300u + 2u * nameLength);

        Engine::Glyph a;
        Engine::Glyph dot;
        font->GetGlyph('A', a);
        font->GetGlyph('.', dot);
        EXPECT_GT(a.advance, 0);
        // Checks that glyph widths differ by character, not one width for all.
        EXPECT_GT(a.width, dot.width);
        EXPECT_LE(a.width, cell);
        // The glyph's drawn rows must end inside its cell: yOffset + height no more than the cell
        // size.
        EXPECT_LE(a.yOffset + a.height, cell);
        float width = 0.0f;
        float height = 0.0f;
        font->MeasureString("Player 1", width, height);
        // "Player 1" has eight characters; its measured width must exceed four widths of 'A'.
        EXPECT_GT(width, 4.0f * static_cast<float>(a.width));

        // 'A' (cell 33: column 3, row 3 from the top) has ink; the space (cell 0) has none.
        Renderer::DecodedImage atlas;
        ASSERT_TRUE(Renderer::DecodeImageFile(Resource(base + ".png"), atlas));
        // Counts pixels with alpha above 128 in one cell. Rows here count from the top of the
        // image, unlike the sheets above. The cell index is the character code minus 32, ten to a
        // row, so 'A' (65) is cell 33: row 3, column 3.
        const auto inkIn = [&](int column, int row) {
            int ink = 0;
            for (int y = row * cell; y < (row + 1) * cell; ++y) {
                for (int x = column * cell; x < (column + 1) * cell; ++x) {
                    ink += atlas.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) +
                                         static_cast<std::size_t>(x)) * 4u + 3u] > 128;
                }
            }
            return ink;
        };
        // More inked pixels than the cell is wide: over 20 for a 20-pixel cell.
        EXPECT_GT(inkIn(3, 3), cell);
        EXPECT_EQ(inkIn(0, 0), 0);
    }
}

class GameSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card here: OpenAL Soft's null device.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // An engine that fails to start skips the sound tests instead of failing them.
        if (!engine_.Initialize(-1, 20)) GTEST_SKIP() << "no OpenAL device";
    }
    void TearDown() override {
        // Loaded sounds are released before the engine shuts down.
        engine_.ReleaseAll();
        engine_.Shutdown();
    }

    // 262144 bytes. The test expects each title, whose data size reaches this, to come back as a
    // two-buffer stream, and each effect to come back as one whole buffer.
    static constexpr std::uint32_t kStreamThreshold = 0x40000; // what the framework passes
    Sound::SoundEngine engine_;
};

TEST_F(GameSounds, EffectsLoadWholeAndEveryTitleIsAShortTuneThatStreams) {
    const char* const effects[] = {"ShootSfx",   "HurtSfx",         "PickupSfx", "PassSfx",
                                   "MenuBtnSfx", "MenuBtnClickSfx", "SwitchSfx"};
    // Durations that are exactly equal collapse into one entry, so the size check below passes
    // only if every effect's duration differs.
    std::set<double> lengths;
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Sound::SoundData* const sound =
            engine_.LoadSoundAuto(Resource(std::string("Sounds\\") + name + ".ogg"), kStreamThreshold);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetBufferCount(), 1u); // loaded whole
        EXPECT_GT(sound->GetDuration(), 0.03);
        EXPECT_LT(sound->GetDuration(), 1.0);
        lengths.insert(sound->GetDuration());
    }
    // Short and distinct: no two effects last the same.
    EXPECT_EQ(lengths.size(), std::size(effects));

    const char* const titles[] = {"Indigenous", "Island Cruise", "Grits", "Ancient Ruins", "Ultimate Challenge",
                                  "To The Max"};
    for (const char* name : titles) {
        SCOPED_TRACE(name);
        const Core::String path = Resource(std::string("Sounds\\") + name + ".ogg");
        Sound::SoundData* const music = engine_.LoadSoundAuto(path, kStreamThreshold);
        ASSERT_NE(music, nullptr);
        EXPECT_GE(music->GetDuration(), 2.0);
        EXPECT_LE(music->GetDuration(), 10.0);
        // Ties the streamed result to the threshold: the title's data is at least as large as the
        // limit passed to LoadSoundAuto.
        EXPECT_GE(music->GetDataSize(), kStreamThreshold);
        EXPECT_EQ(music->GetBufferCount(), 2u); // a stream
        // The first stream buffer must receive a non-zero amount of data from StreamChunk.
        EXPECT_GT(music->StreamChunk(music->GetBufferNames()[0], true), 0u);
    }
}

TEST(GameResources, TheWindowIconIsABitmapIconWithAPicture) {
    std::ifstream file(NativeResource("GameIcon\\GameIcon.ico"), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The ICO bytes become a BMP image in memory; an empty result stops the test.
    const std::vector<unsigned char> bitmap = PAL::IconToBitmap(bytes.data(), bytes.size());
    ASSERT_FALSE(bitmap.empty());
    // As the window loads it: the largest image, through SDL's bitmap reader.
    SDL_Surface* const raw = SDL_LoadBMP_RW(SDL_RWFromConstMem(bitmap.data(), static_cast<int>(bitmap.size())), 1);
    ASSERT_NE(raw, nullptr) << SDL_GetError();
    // Converting to RGBA32 makes each pixel one Uint32 whatever the icon's own depth, so the count
    // below compares whole pixels.
    SDL_Surface* const icon = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 48);
    EXPECT_EQ(icon->h, 48);
    std::set<Uint32> colours;
    for (int y = 0; y < icon->h; ++y) {
        // Rows are pitch bytes apart, which may be more than w*4, so each row is addressed by
        // pitch and then read w pixels long.
        const auto* const row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(icon->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * icon->pitch);
        colours.insert(row, row + icon->w);
    }
    SDL_FreeSurface(icon);
    // A picture, not a flat square: the tile, the chest, its band and the two players' dots.
    EXPECT_GE(colours.size(), 5u);
}

TEST(GameResources, OtherTexturesLoadAtTheirSizes) {
    struct Case {
        const char* path;
        int width;
        int height;
    };
    // These three textures are checked for size only, through the same loader as the sheets.
    const Case cases[] = {
        {"ParticleSystems\\Particle_Texture.png", 32, 32},
        {"Cursors\\Arrow.png", 32, 32},
        {"Skins\\White.png", 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Core::Pointer<Renderer::ITexture> texture = Renderer::LoadTexture(Resource(c.path), false);
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
    }
}

// The atlas pixel at the centre of tile {column, row} (row 0 at the bottom of the image).
std::vector<unsigned char> TileCentre(const Renderer::DecodedImage& atlas, int column, int row) {
    // Assumes a 512 x 512 atlas of 32-pixel tiles, sixteen to a side, with rows flipped as in the
    // sheets. Tile {2, 0} samples x = 80, y = 15*32 + 16 = 496, at byte (496*512 + 80)*4 =
    // 1016128.
    const std::size_t x = static_cast<std::size_t>(column * 32 + 16);
    const std::size_t y = static_cast<std::size_t>((15 - row) * 32 + 16);
    const auto at = atlas.pixels.begin() + static_cast<std::ptrdiff_t>((y * 512u + x) * 4u);
    return std::vector<unsigned char>(at, at + 4);
}

TEST(GameResources, EachPlayLevelHasAnAtlasOfThirtyTwoPixelTilesWithFloorAndTwoWalls) {
    const char* const folders[] = {"level_0\\grid953", "level_1\\grid148",  "level_2\\grid620",
                                   "level_3\\grid623", "level_4\\grid1167", "level_5\\grid1168"};
    std::set<std::vector<unsigned char>> floors;
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const Core::String path = Resource(std::string("TileMaps\\") + folder + "\\tileBank_grid.png");
        Renderer::DecodedImage atlas;
        ASSERT_TRUE(Renderer::DecodeImageFile(path, atlas));
        // These asserts make the fixed 512 stride in TileCentre valid before it is used.
        ASSERT_EQ(atlas.width, 512);
        ASSERT_EQ(atlas.height, 512);
        const std::vector<unsigned char> floor = TileCentre(atlas, 0, 0);
        floors.insert(floor);
        // The three tiles right of the floor and the first tile of the next row must each differ
        // from the floor and be fully opaque.
        for (const auto& [column, row] : {std::pair<int, int>{1, 0}, {2, 0}, {3, 0}, {0, 1}}) {
            EXPECT_NE(TileCentre(atlas, column, row), floor) << column << ", " << row;
            EXPECT_EQ(TileCentre(atlas, column, row)[3], 255);
        }
    }
    // The set keeps one entry per distinct floor colour, so this passes only if all six levels
    // have different floors.
    EXPECT_EQ(floors.size(), std::size(folders));
}

} // namespace
