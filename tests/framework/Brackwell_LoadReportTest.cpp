// Every loader that cannot use a file writes exactly one line naming it and what is wrong with
// it, however often the file is asked for, and goes on as it did without it.

#include "Brackwell_Layer.h"
#include "Brackwell_TileMap.h"
#include "Collision_TileMap.h"
#include "Core_LoadReport.h"
#include "Core_Path.h"
#include "Engine_BitmapFont.h"
#include "Gui_SkinFrame.h"
#include "PAL_FileSystem.h"
#include "Renderer_ITexture.h"
#include "Sound_Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// In the engine's path form, as the loaders take it.
std::string ResourceFile(const std::string& relative) {
    // Joins the executable's directory, the Resources folder and the relative path with
    // backslashes. ReadBytes turns the result into a native path with Core::ToNativePath before
    // opening it.
    return std::string(PAL::GetExecutableDirectory()) + "\\Resources\\" + relative;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(Core::ToNativePath(path.c_str()), std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FirstBytes(const std::string& resource, std::size_t count) {
    const std::string bytes = ReadBytes(ResourceFile(resource));
    // The resource must be longer than count, so the prefix is a real truncation and not the whole
    // file.
    EXPECT_GT(bytes.size(), count) << resource;
    return bytes.substr(0, count);
}

// Opens the path as given, with no native conversion, writes the bytes and closes the file at the
// end of the statement.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Le32(std::uint32_t v) {
    // Little-endian, so 0x01020304 becomes the bytes 04 03 02 01.
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

// A mono 16-bit WAV whose data chunk promises 16000 bytes and holds 10: it opens, and a whole
// load refuses it.
std::string CutWav() {
    const std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + Le32(8000) + Le32(16000) + std::string("\x02\x00\x10\x00", 4);
    const std::string chunks = "fmt " + Le32(16) + fmt + "data" + Le32(16000) + std::string(10, '\0');
    // The RIFF size counts "WAVE" plus every chunk that is actually present, so the outer header
    // is consistent and only the data chunk falls short.
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A 100 x 100 rendering grid with one tile definition and `cells` lines.
std::string RenderingGrid(const std::vector<std::string>& cells) {
    // The cellsCount line gives the number of cell lines that follow it, so each case chooses how
    // many cells the grid holds and which ones.
    std::string text = "w: 100\nh: 100\ndim: 32\nnumOfTiles: 1\n\ntile 0\nuv: 0 0\nnum: 1\ndurations: 1\n"
                       "tileIndices: 0\nfl: 0\n\ncellsCount: " +
                       std::to_string(cells.size()) + "\n";
    for (const std::string& cell : cells) text += cell + "\n";
    return text;
}

class LoadReportTest : public testing::Test {
protected:
    void SetUp() override {
        // Sends every report line into lines and keeps the previous sink, which TearDown puts back
        // so later tests report as before.
        previous_ = Core::SetLoadReportSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { Core::SetLoadReportSink(previous_); }

    std::vector<std::string> lines;

private:
    Core::LoadReportSink previous_;
};

TEST_F(LoadReportTest, EachDamagedOrMissingFileWritesOneLineNamingItAndItsFault) {
    const std::string folder = std::string(testing::TempDir()) + "load_report_";
    using Load = std::function<void(const std::string& path)>;
    const Load texture = [](const std::string& path) { Renderer::LoadTexture(path.c_str(), true); };
    // The font's atlas is whole: only its metrics file is at fault.
    const Load font = [](const std::string& path) {
        // Drops the four-character extension to get the base name, and writes a copy of the intact
        // default atlas next to it. The font is then loaded with a damaged metrics file but a
        // whole atlas.
        const std::string base = path.substr(0, path.size() - 4);
        WriteBytes(base + ".png", ReadBytes(ResourceFile(R"(Fonts\DefaultFont\DefaultFont.png)")));
        const Core::Pointer<Engine::BitmapFont> loaded(new Engine::BitmapFont(base.c_str()));
        EXPECT_FALSE(loaded->HasMetrics());
    };
    const Load skin = [](const std::string& path) {
        std::vector<GUI::SkinFrame> frames;
        EXPECT_FALSE(GUI::LoadSkinFile(path.c_str(), frames));
    };
    // The framework's way in: whole below the threshold, streamed above.
    const Load sound = [](const std::string& path) {
        Sound::SoundEngine engine;
        EXPECT_EQ(engine.LoadSoundAuto(path.c_str(), 0x40000), nullptr);
    };
    const Load staticCollision = [](const std::string& path) {
        const Core::Pointer<Brackwell::Layer> layer(new Brackwell::Layer(0.0f));
        // Any result other than StaticCollisionRead counts as a refusal.
        EXPECT_NE(layer->ReadInformation_StaticCollision(path.c_str()), Brackwell::Layer::StaticCollisionRead);
    };
    const Load renderingGrid = [](const std::string& path) {
        const Core::Pointer<Brackwell::TileMap> map(new Brackwell::TileMap(100, 100, nullptr, path.c_str()));
        // Any grid result other than GridRead counts as a refusal.
        EXPECT_NE(map->GetGridResult(), Brackwell::TileMap::GridRead);
    };
    const Load collisionGrid = [](const std::string& path) {
        Collision2D::TileMap map;
        EXPECT_FALSE(map.ReadInformation(path.c_str()));
    };

    struct Case {
        const char* file;
        std::optional<std::string> bytes; // none: the file is missing
        Load load;
        const char* problem;
    };
    const Case cases[] = {
        {"missing.png", std::nullopt, texture, "no such file"},
        {"empty.png", std::string(), texture, "empty file"},
        {"truncated.png", FirstBytes(R"(Animations\Bullet.png)", 100), texture,
         "PNG data does not decode (damaged, truncated or over 16384 pixels a side)"},
        {"garbage.png", "not a picture at all", texture, "not a PNG, BMP or JPEG image (unknown signature)"},
        {"garbage.tga", "not a picture at all", texture, "not a PNG, BMP or JPG file, nor a raw image"},
        {"missing.fbf", std::nullopt, font, "no such file"},
        {"truncated.fbf", FirstBytes(R"(Fonts\DefaultFont\DefaultFont.fbf)", 200), font, "truncated metrics"},
        {"truncated.gui", FirstBytes(R"(Skins\DefaultButtonSkin\DefaultButtonSkin.gui)", 40), skin,
         "truncated skin frames"},
        {"missing.gui", std::nullopt, skin, "no such file"},
        {"truncated.ogg", FirstBytes(R"(Sounds\HurtSfx.ogg)", 64), sound,
         "not a playable Ogg Vorbis file (damaged or truncated)"},
        {"missing.ogg", std::nullopt, sound, "no such file"},
        {"garbage.wav", "RIFF....WAVEjunk", sound,
         "not a playable WAV file (damaged, truncated or an unsupported format)"},
        {"cut.wav", CutWav(), sound, "not a playable WAV file (damaged, truncated or an unsupported format)"},
        {"static.txt", "segments 1\n1 , 2 , 3 , 4 , 0\n", staticCollision,
         "static collision data malformed: no shape added"},
        {"missing_static.txt", std::nullopt, staticCollision, "no such file"},
        {"rendering_grid.txt", RenderingGrid({"(1,1,0,0)", "(100,5,2,0)", "(3,250,2,0)"}), renderingGrid,
         "rendering grid refused: cell line 2: cell outside the map"},
        {"atlas_grid.txt", RenderingGrid({"(1,1,16,0)"}), renderingGrid,
         "rendering grid refused: cell line 1: atlas tile outside 16 x 16"},
        {"missing_rendering_grid.txt", std::nullopt, renderingGrid, "no such file"},
        {"collision_grid.txt", FirstBytes(R"(TileMaps\level_0\grid953\collision_grid.txt)", 212), collisionGrid,
         "collision grid refused: cell line 2: malformed"},
        {"collision_header.txt", "w: 100\nh: -4\ndim: 32\nnumOfTiles: 0\n\ncellsCount: 0\n", collisionGrid,
         "collision grid refused: grid sizes out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + c.file;
        // Deletes any file left by an earlier run, so each missing case really has no file and
        // each written case starts fresh.
        std::remove(path.c_str());
        if (c.bytes) WriteBytes(path, *c.bytes);
        lines.clear();
        // Asked for again, as a level start or a per-frame lookup would: still one line.
        c.load(path);
        c.load(path);
        ASSERT_EQ(lines.size(), 1u);
        // The one line quotes the full path in the form it was requested and ends with the case's
        // problem text.
        EXPECT_EQ(lines[0], "Brackwell: cannot load \"" + path + "\": " + c.problem);
    }
}

TEST_F(LoadReportTest, WholeFilesWriteNothing) {
    // With an empty base name the font still ends up with metrics, checked below, and writes no
    // line.
    const Core::Pointer<Engine::BitmapFont> font(new Engine::BitmapFont(""));
    std::vector<GUI::SkinFrame> frames;
    GUI::LoadSkinFile(ResourceFile(R"(Skins\DefaultButtonSkin\DefaultButtonSkin.gui)").c_str(), frames);
    const Core::Pointer<Brackwell::TileMap> map(new Brackwell::TileMap(
        100, 100, nullptr, ResourceFile(R"(TileMaps\level_0\grid953\rendering_grid.txt)").c_str()));
    Collision2D::TileMap collision;
    collision.ReadInformation(ResourceFile(R"(TileMaps\level_0\grid953\collision_grid.txt)").c_str());
    EXPECT_TRUE(font->HasMetrics());
    EXPECT_FALSE(frames.empty());
    EXPECT_EQ(map->GetGridResult(), Brackwell::TileMap::GridRead);
    // None of these whole-file loads wrote a line, so the list is still empty.
    EXPECT_EQ(lines, std::vector<std::string>());
}

} // namespace
