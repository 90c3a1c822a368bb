#include "Engine_BitmapFont.h"
#include "Engine_FontCache.h"
#include "Core_Path.h"
#include "Engine_ResourcePath.h"

// The scratch folder of the renderer's tests serves the font files too.
#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Engine::BitmapFont;
using Engine::Glyph;

struct GlyphRecord {
    int character;
    std::int32_t width, advance, height;
    float xOffset;
    std::int32_t spacing, yOffset;
};

// A metrics file whose header (in file order) and listed glyphs are given; every other glyph is
// zero. `name` code units precede the header.
std::vector<unsigned char> Metrics(std::int32_t nameLength, const std::vector<std::int32_t>& header,
                                   const std::vector<GlyphRecord>& glyphs) {
    std::vector<unsigned char> out;
    auto put = [&out](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    put(&nameLength, 4);
    for (std::int32_t i = 0; i < nameLength; ++i) {
        const std::uint16_t unit = static_cast<std::uint16_t>('a' + i % 26);
        put(&unit, 2);
    }
    for (const std::int32_t value : header) put(&value, 4);
    for (int character = 32; character < 128; ++character) {
        GlyphRecord g{character, 0, 0, 0, 0.0f, 0, 0};
        for (const GlyphRecord& listed : glyphs) {
            if (listed.character == character) g = listed;
        }
        const std::uint16_t code = static_cast<std::uint16_t>(character);
        const std::int32_t unused = 77;
        put(&code, 2);
        put(&g.width, 4);
        put(&g.advance, 4);
        put(&g.height, 4);
        put(&unused, 4);
        put(&unused, 4);
        put(&g.xOffset, 4);
        put(&g.spacing, 4);
        put(&g.yOffset, 4);
    }
    return out;
}

// Header in file order: [0], [1] shift 2, [2], [3] cell 16, [4], [5] 4, [9] line 20, [8].
const std::vector<std::int32_t> kHeader = {5, 2, 0, 16, 0, 4, 20, 0};
const std::vector<GlyphRecord> kGlyphs = {
    {' ', 0, 6, 0, 0.0f, 1, 0},
    {'A', 10, 12, 14, 1.5f, 1, 3},
    {'B', 8, 11, 12, 0.0f, 2, 5},
};

// Writes "<name>.fbf" into the folder and returns the font's base path.
Core::String WriteMetrics(RendererTest::ScratchFolder& folder, const char* name,
                          const std::vector<unsigned char>& bytes) {
    folder.Write((std::string(name) + ".fbf").c_str(), bytes);
    return folder.EnginePath(name);
}

class BitmapFontTest : public testing::Test {
protected:
    void SetUp() override { font_ = new BitmapFont(WriteMetrics(folder_, "Test", Metrics(3, kHeader, kGlyphs))); }

    RendererTest::ScratchFolder folder_;
    Core::Pointer<BitmapFont> font_;
};

TEST_F(BitmapFontTest, ReadsTheHeaderInFileOrderAndTheGlyphRecords) {
    ASSERT_TRUE(font_->HasMetrics());
    EXPECT_EQ(font_->GetCellSize(), 16);
    EXPECT_EQ(font_->GetHeaderValue(1), 2);
    EXPECT_EQ(font_->GetHeaderValue(5), 4);
    EXPECT_EQ(font_->GetHeaderValue(9), 20);
    EXPECT_EQ(font_->GetHeaderValue(8), 0);
    EXPECT_EQ(font_->GetLineHeight(), 20.0f);

    Glyph a;
    font_->GetGlyph('A', a);
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.width, 10);
    EXPECT_EQ(a.advance, 12);
    EXPECT_EQ(a.height, 14);
    EXPECT_EQ(a.unused0, 77);
    EXPECT_EQ(a.xOffset, 1.5f);
    EXPECT_EQ(a.spacing, 1);
    EXPECT_EQ(a.yOffset, 3);

    // Outside 32 to 127 (bytes above 127 arrive negative): the space's glyph.
    for (const int character : {31, 128, -63, 0}) {
        Glyph g;
        font_->GetGlyph(character, g);
        EXPECT_EQ(g.code, ' ') << character;
        EXPECT_EQ(g.advance, 6) << character;
    }
    Glyph last;
    font_->GetGlyph(127, last);
    EXPECT_EQ(last.code, 127);
}

TEST_F(BitmapFontTest, MeasuresTheBoxesOfTheGlyphsInk) {
    struct Case {
        const char* text;
        float width, height;
    };
    const Case cases[] = {
        {"", 0.0f, 0.0f},
        {"A", 10.0f, 14.0f},
        // B starts at advance(A) - spacing(A) + spacing(B) = 13 and ends at 21.
        {"AB", 21.0f, 14.0f},
        // The line feed keeps x: the second A starts at 12, one line (20) lower.
        {"A\nA", 22.0f, 34.0f},
        {"A\r\nA", 10.0f, 34.0f},
        // Two advances plus the spacing added before the second space.
        {"  ", 13.0f, 1.0f},
        {"\t", 24.0f, 1.0f},
        // A byte above 127 takes the space's glyph: its (empty) ink at the top of 16 - 6, its
        // advance less its spacing before A's spacing.
        {"\xC1" "A", 16.0f, 17.0f},
        // A leading carriage return keeps the origin in the rectangle: A's top is 16 - 6 + 3.
        {"\rA", 10.0f, 27.0f},
    };
    for (const Case& c : cases) {
        float width = -1.0f;
        float height = -1.0f;
        font_->MeasureString(c.text, width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(BitmapFont, MalformedMetricsLeaveEveryValueZero) {
    const std::vector<unsigned char> good = Metrics(2, kHeader, kGlyphs);
    std::vector<unsigned char> zeroCell = Metrics(0, {5, 2, 0, 0, 0, 4, 20, 0}, kGlyphs);
    std::vector<unsigned char> hugeName = good;
    const std::int32_t huge = 0x40000000;
    std::memcpy(hugeName.data(), &huge, 4);
    std::vector<unsigned char> trailing = good;
    trailing.insert(trailing.end(), 10, 0xEE);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loads;
    };
    const Case cases[] = {
        {"Empty", {}, false},
        {"Short", std::vector<unsigned char>(good.begin(), good.end() - 1), false},
        {"HeaderOnly", std::vector<unsigned char>(good.begin(), good.begin() + 40), false},
        {"NegativeName", Metrics(-1, kHeader, kGlyphs), false},
        {"HugeName", hugeName, false},
        {"ZeroCell", zeroCell, false},
        {"Trailing", trailing, true},
    };
    RendererTest::ScratchFolder folder;
    for (const Case& c : cases) {
        const Core::Pointer<BitmapFont> font(new BitmapFont(WriteMetrics(folder, c.name, c.bytes)));
        EXPECT_EQ(font->HasMetrics(), c.loads) << c.name;
        Glyph a;
        font->GetGlyph('A', a);
        EXPECT_EQ(a.advance, c.loads ? 12 : 0) << c.name;
        EXPECT_EQ(font->GetLineHeight(), c.loads ? 20.0f : 0.0f) << c.name;
        float width = -1.0f;
        float height = -1.0f;
        font->MeasureString("AB", width, height);
        if (!c.loads) {
            EXPECT_EQ(width, 0.0f) << c.name;
        }
    }
    // No metrics file at all.
    const Core::Pointer<BitmapFont> missing(new BitmapFont(folder.EnginePath("Missing")));
    EXPECT_FALSE(missing->HasMetrics());
    EXPECT_EQ(missing->GetCellSize(), 0);
}

TEST(BitmapFont, TheDefaultFontsCellsGiveTheTextureCoordinates) {
    Engine::FontCache cache;
    const Core::Pointer<BitmapFont> font = cache.GetFont("");
    EXPECT_EQ(font->GetPath(), BitmapFont::GetDefaultFontPath());
    EXPECT_TRUE(font->GetPath().EndsWith("\\Resources\\Fonts\\DefaultFont\\DefaultFont"));
    ASSERT_TRUE(font->HasMetrics());
    ASSERT_EQ(font->GetTexture()->GetWidth(), 320);
    ASSERT_EQ(font->GetCellSize(), 32);
    EXPECT_TRUE(font->GetTexture()->HasMipmaps());

    // 'A' is cell 33: column 3, row 3 from the top.
    float coords[8] = {};
    font->GetGlyphTexCoords('A', coords);
    const float expected[8] = {0.3f, 0.6f, 0.4f, 0.6f, 0.4f, 0.7f, 0.3f, 0.7f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(coords[i], expected[i], 1e-6f) << i;
    // Outside the range: the space's cell, the first.
    font->GetGlyphTexCoords(200, coords);
    EXPECT_NEAR(coords[0], 0.0f, 1e-6f);
    EXPECT_NEAR(coords[5], 1.0f, 1e-6f);

    // The generated glyphs measure as their ink: a letter is wider than a full stop.
    float wide = 0.0f;
    float narrow = 0.0f;
    float height = 0.0f;
    font->MeasureString("W", wide, height);
    font->MeasureString(".", narrow, height);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(narrow, 0.0f);
}

TEST(FontCache, LoadsEachPathOnceAndPublishesNothingByItself) {
    Engine::FontCache cache;
    EXPECT_EQ(Engine::FontCache::GetCurrent(), nullptr);
    const Core::Pointer<BitmapFont> first = cache.GetFont("");
    EXPECT_EQ(cache.GetFont(""), first);
    // The default font's own path is another key, loading the same files.
    const Core::Pointer<BitmapFont> named = cache.GetFont(BitmapFont::GetDefaultFontPath());
    EXPECT_NE(named, first);
    EXPECT_EQ(named->GetPath(), first->GetPath());
    EXPECT_EQ(cache.GetCount(), 2u);
    cache.Clear();
    EXPECT_EQ(first->GetReferenceCount(), 1);
}

TEST(ResourcePath, NamesFromFilesStayBelowTheirFolder) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"TileMaps\\level_0\\a.png", true}, {"a..b.png", true},      {"..", false},
        {"..\\Saves\\x", false},            {"TileMaps\\..\\..\\x", false}, {"a/../../b", false},
        {"\\etc\\passwd", false},           {"/etc/passwd", false},  {"", false},
    };
    for (const Case& c : cases) {
        Core::String out = "untouched";
        EXPECT_EQ(Core::ResolveResourcePath("\\game\\Resources", c.name, out), c.accepted) << c.name;
        EXPECT_EQ(out, c.accepted ? Core::String("\\game\\Resources\\") + c.name : Core::String("untouched")) << c.name;
    }
    EXPECT_TRUE(Core::IsBelowDirectory("\\game", "\\game\\Resources\\Fonts\\A\\A"));
    EXPECT_FALSE(Core::IsBelowDirectory("\\game", "\\gamer\\Resources\\A"));
    EXPECT_FALSE(Core::IsBelowDirectory("\\game", "\\game\\..\\etc\\passwd"));
    EXPECT_FALSE(Core::IsBelowDirectory("\\game", "\\game"));
}

} // namespace
