/*
 * Tests how the GUI graphics object turns its current settings into render contexts for images and
 * strings and queues them for drawing. Images are clipped against the clip rectangle, their
 * texture coordinates cut to match, and the flips choose which coordinate each corner gets.
 * Strings are laid out glyph by glyph from a bitmap font whose metrics file the tests build in
 * memory. The last group saves the settings to a memory file and loads them into a fresh object,
 * including the font, which is looked up by name in the current font cache.
 */
#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"

#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using GUI::Graphics;
using GUI::ImageRenderContext;
using GUI::NRectangle;
using GUI::TRectangle;

class GraphicsTest : public GuiTest::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The graphics object comes from the fixture's HUD.
        graphics_ = hud_->GetGraphics();
        // Without a renderer the screen is 0 x 0: the tests give the clip rectangle.
        graphics_->SetClipRectangle(NRectangle(0, 0, 100, 100));
    }

    Graphics* graphics_ = nullptr;
    // A fresh image context for each test; BuildImage fills it and SubmitImage queues it.
    Core::Pointer<ImageRenderContext> context_{new ImageRenderContext};
};

TEST_F(GraphicsTest, AnImageOutsideTheClipIsInvisibleAndNeverQueued) {
    // x 100.5 starts past the clip's right edge at 100.
    graphics_->BuildImage(context_, TRectangle(100.5f, 0, 50, 50), nullptr);
    EXPECT_FALSE(context_->visible);
    graphics_->SubmitImage(context_);
    EXPECT_TRUE(queue_->GetScreenObjects().empty());
}

TEST_F(GraphicsTest, AnImageHalfOffTheEdgeEndsThereWithHalfTheTexture) {
    graphics_->SetColor(Math::Color(0.25f, 0.5f, 0.75f, 0.1f));
    graphics_->SetOpacity(0.6f);
    graphics_->SetDepth(7.0f);
    graphics_->BuildImage(context_, TRectangle(80, 10, 40, 20), nullptr);
    ASSERT_TRUE(context_->visible);
    // The 40-pixel image from x 80 is cut at 100, keeping 20 pixels and half the texture, so u
    // runs from 0 to 0.5.
    EXPECT_EQ(context_->corners[0], Math::Vector3D(80, 10, 0));
    EXPECT_EQ(context_->corners[2], Math::Vector3D(100, 30, 0));
    EXPECT_EQ(context_->texCoords[1], Math::Point2D(0.5f, 0.0f));
    EXPECT_EQ(context_->texCoords[2], Math::Point2D(0.5f, 1.0f));
    // The settings' opacity stands in for the colour's alpha.
    EXPECT_EQ(context_->color, Math::Color(0.25f, 0.5f, 0.75f, 0.6f));
    EXPECT_EQ(context_->depth, 7.0f);
    // With nearest filtering the plain image effect is chosen.
    EXPECT_EQ(context_->effect.Get(), graphics_->GetImageEffect().Get());
    graphics_->SubmitImage(context_);
    // Only a visible context reaches the screen queue.
    EXPECT_EQ(queue_->GetScreenObjects().size(), 1u);
}

TEST_F(GraphicsTest, FlipsChooseWhichClippedCornerEachCornerShows) {
    const Math::Point2D whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        bool horizontal, vertical;
        int corners[4];
    };
    const Case cases[] = {
        {false, false, {0, 1, 2, 3}}, {true, false, {1, 0, 3, 2}}, {false, true, {3, 2, 1, 0}}, {true, true, {2, 3, 0, 1}}};
    // Each row gives, for every corner, which corner of the whole texture it shows: a horizontal
    // flip swaps left and right, a vertical one top and bottom.
    for (const Case& c : cases) {
        graphics_->SetFlipHorizontal(c.horizontal);
        graphics_->SetFlipVertical(c.vertical);
        graphics_->BuildImage(context_, TRectangle(10, 10, 20, 20), nullptr);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(context_->texCoords[k], whole[c.corners[k]]) << c.horizontal << c.vertical;
        // The corners themselves never move.
        EXPECT_EQ(context_->corners[0], Math::Vector3D(10, 10, 0));
    }
}

TEST_F(GraphicsTest, LinearFilteringReachesTheTextureUnitWhenTheImageIsDrawn) {
    graphics_->SetLinearFilter(true);
    graphics_->BuildImage(context_, TRectangle(10, 10, 20, 20), nullptr);
    EXPECT_EQ(context_->effect.Get(), graphics_->GetLinearImageEffect().Get());
    Core::Pointer<ImageRenderContext> nearest(new ImageRenderContext);
    graphics_->SetLinearFilter(false);
    graphics_->BuildImage(nearest, TRectangle(10, 10, 20, 20), nullptr);

    // BeforeDraw sets the filter on the effect's texture unit, so the choice made at build time
    // takes hold when the image is drawn.
    context_->BeforeDraw();
    EXPECT_EQ(graphics_->GetLinearImageEffect()->GetTextureUnitState()->filter, Renderer::FilterLinear);
    nearest->BeforeDraw();
    EXPECT_EQ(graphics_->GetImageEffect()->GetTextureUnitState()->filter, Renderer::FilterNearest);
    // Each effect keeps its own filtering whatever was drawn before.
    context_->BeforeDraw();
    EXPECT_EQ(graphics_->GetLinearImageEffect()->GetTextureUnitState()->filter, Renderer::FilterLinear);
}

// ---- Strings ----

struct GlyphRecord {
    // Only the values that differ between glyphs; the code is written as 16 bits and the other
    // fields of each record are fixed.
    int character;
    std::int32_t advance;
    float xOffset;
    std::int32_t spacing;
};

// A metrics file: cell 16 pixels, line height 20, ' ' advance 6, 'A' advance 12 with bearing 1.5
// and kerning 1, 'B' advance 11 with kerning 2; every glyph 10 x 14 pixels of ink.
std::vector<unsigned char> TestMetrics() {
    std::vector<unsigned char> out;
    // Appends raw bytes in the machine's own byte order.
    const auto put = [&out](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    const std::int32_t nameLength = 0;
    // Name length 0, so no name bytes follow.
    put(&nameLength, 4);
    // Header values in file order 0, 1, 2, 3 (cell), 4, 5, 9 (line height), 8.
    for (const std::int32_t value : {0, 0, 0, 16, 0, 0, 20, 0}) put(&value, 4);
    const GlyphRecord glyphs[] = {{' ', 6, 0.0f, 0}, {'A', 12, 1.5f, 1}, {'B', 11, 0.0f, 2}};
    // One record for each code 32 to 127; glyphs not listed advance 8 with no bearing or kerning.
    for (int character = 32; character < 128; ++character) {
        GlyphRecord g{character, 8, 0.0f, 0};
        for (const GlyphRecord& listed : glyphs) {
            if (listed.character == character) g = listed;
        }
        const std::uint16_t code = static_cast<std::uint16_t>(character);
        const std::int32_t width = 10;
        const std::int32_t height = 14;
        const std::int32_t zero = 0;
        // Each record is 34 bytes: the 16-bit code, then eight 4-byte fields of width, advance,
        // height, two zeros, bearing, kerning and a zero.
        put(&code, 2);
        put(&width, 4);
        put(&g.advance, 4);
        put(&height, 4);
        put(&zero, 4);
        put(&zero, 4);
        put(&g.xOffset, 4);
        put(&g.spacing, 4);
        put(&zero, 4);
    }
    return out;
}

class StringTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The metrics file goes into a scratch folder and the font is loaded from there;
        // HasMetrics confirms it was read.
        folder_.Write("Test.fbf", TestMetrics());
        font_ = new Engine::BitmapFont(folder_.EnginePath("Test"));
        ASSERT_TRUE(font_->HasMetrics());
        // A wide clip so the layout tests see every glyph.
        graphics_->SetClipRectangle(NRectangle(-100, -100, 1000, 1000));
    }

    // The left and bottom edge of each glyph quad of the text laid out from (x, y).
    std::vector<Math::Point2D> Quads(const char* text, float x, float y = 100.0f) {
        graphics_->BuildString(string_, x, y, text, font_);
        std::vector<Math::Point2D> quads;
        // Four vertices per glyph quad, so every fourth vertex starts a quad.
        for (std::size_t i = 0; i < string_->vertices.size(); i += 4) {
            quads.emplace_back(string_->vertices[i].x, string_->vertices[i].y);
        }
        return quads;
    }

    RendererTest::ScratchFolder folder_;
    Core::Pointer<Engine::BitmapFont> font_;
    Core::Pointer<Engine::StringRenderContext> string_{new Engine::StringRenderContext};
};

TEST_F(StringTest, TabsLineBreaksAndCarriageReturnsMoveThePen) {
    // A: start 10 + kerning 1, bearing rounded up to 2, so the quad starts at 9; the pen ends at
    // 11 + 12 - 1 = 22, and B starts at 22 + 2 with no bearing.
    const std::vector<Math::Point2D> ab = Quads("AB", 10.0f);
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_EQ(ab[0], Math::Point2D(9, 100));
    EXPECT_EQ(ab[1], Math::Point2D(24, 100));
    // A tab advances four spaces, 4 * 6 past where B lands in AB.
    EXPECT_EQ(Quads("A\tB", 10.0f)[1], Math::Point2D(24 + 4 * 6, 100));
    EXPECT_EQ(Quads("A B", 10.0f)[1], Math::Point2D(24 + 6, 100));
    // A line break returns to x 10, B's kerning gives 12, and the line drops by the 20-pixel line
    // height to 80.
    EXPECT_EQ(Quads("A\nB", 10.0f)[1], Math::Point2D(12, 80));
    // A carriage return moves nothing: B lands where it does in AB.
    EXPECT_EQ(Quads("A\rB", 10.0f)[1], Math::Point2D(24, 100));

    Quads("AB", 10.0f);
    ASSERT_EQ(string_->indices.size(), 12u);
    // Two triangles per quad over its four vertices, offset by 4 for the second glyph.
    const unsigned short indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(string_->indices[static_cast<std::size_t>(i)], indices[i]);
    // The quad's far corner is one 16-pixel cell from its start.
    EXPECT_EQ(string_->vertices[2], Math::Vector3D(9 + 16, 100 + 16, 0));
    EXPECT_EQ(string_->texture.Get(), font_->GetTexture().Get());
    EXPECT_EQ(string_->effect.Get(), graphics_->GetImageEffect().Get());
}

TEST_F(StringTest, TheFirstGlyphAtXZeroKeepsItsBearingUnrounded) {
    // At x 0 the bearing 1.5 is used as it is, giving -1.5; at x 10 it is rounded to 2, so 11 - 2
    // = 9.
    EXPECT_EQ(Quads("A", 0.0f)[0].x, -1.5f);
    EXPECT_EQ(Quads("A", 10.0f)[0].x, 9.0f);
}

TEST_F(StringTest, BytesAboveAsciiDrawTheSpaceGlyph) {
    // One byte above 127, then the terminator.
    const char text[] = {static_cast<char>(200), 0};
    ASSERT_EQ(Quads(text, 10.0f).size(), 1u);
    float space[8] = {};
    // The expected coordinates are those of the space glyph.
    font_->GetGlyphTexCoords(' ', space);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(string_->texCoords[static_cast<std::size_t>(k)], Math::Point2D(space[2 * k], space[2 * k + 1]));
}

TEST_F(StringTest, NothingToShowLeavesTheContextInvisible) {
    // An empty string yields no glyphs.
    Quads("", 10.0f);
    EXPECT_FALSE(string_->visible);
    // x 5000 starts past the clip's right edge at 900.
    Quads("AB", 5000.0f);
    EXPECT_FALSE(string_->visible);
    graphics_->SubmitString(string_);
    EXPECT_TRUE(queue_->GetScreenObjects().empty());
    // With no font nothing is laid out.
    graphics_->BuildString(string_, 10.0f, 10.0f, "AB", nullptr);
    EXPECT_FALSE(string_->visible);

    // Glyphs cut off by the clip are left out; the others stay where they were.
    graphics_->SetClipRectangle(NRectangle(0, 0, 30, 200));
    // A spans 9 to 25 and B 24 to 40 in cell width; the second A would start past 30 and is
    // dropped.
    const std::vector<Math::Point2D> cut = Quads("ABAB", 10.0f);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1], Math::Point2D(24, 100));
    // vertices[5] is B's second corner, moved in from 40 to the clip edge.
    EXPECT_EQ(string_->vertices[5], Math::Vector3D(30, 100, 0)); // B cut at the clip's right edge
}

// ---- Saved settings ----

class GraphicsSaveTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Loading looks the font up through the current cache, so this test's cache is installed.
        Engine::FontCache::SetCurrent(&cache_);
    }
    void TearDown() override {
        Engine::FontCache::SetCurrent(nullptr);
        GraphicsTest::TearDown();
    }
    Engine::FontCache cache_;
};

TEST_F(GraphicsSaveTest, LoadRestoresEverySettingAndFindsTheFontByName) {
    graphics_->SetColor(Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    graphics_->SetClipRectangle(NRectangle(1, 2, 3, 4));
    graphics_->SetDepth(5.0f);
    graphics_->SetOpacity(0.5f);
    graphics_->SetFlipVertical(true);
    graphics_->SetLinearFilter(true);
    graphics_->SetFont(cache_.GetFont(GUI::GetFontPath("DefaultFont")));
    Core::MemoryFile file;
    // Every setting differs from its default, so each value read back shows it was stored.
    graphics_->Save(&file);

    Graphics loaded;
    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    loaded.Load(&in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(loaded.GetColor(), Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(loaded.GetClipRectangle().HasSameArea(NRectangle(1, 2, 3, 4)));
    EXPECT_EQ(loaded.GetDepth(), 5.0f);
    EXPECT_EQ(loaded.GetOpacity(), 0.5f);
    EXPECT_FALSE(loaded.GetFlipHorizontal());
    EXPECT_TRUE(loaded.GetFlipVertical());
    EXPECT_TRUE(loaded.GetLinearFilter());
    // The load found the font by name in the cache and got the same object back.
    EXPECT_EQ(loaded.GetFont().Get(), graphics_->GetFont().Get());

    // The same record cut short changes nothing.
    Graphics untouched;
    // One byte short of the full record.
    Core::MemoryFile cut(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()) - 1);
    untouched.Load(&cut);
    EXPECT_TRUE(cut.Failed());
    // Defaults stay: the partial load applied nothing.
    EXPECT_EQ(untouched.GetDepth(), 0.0f);
    EXPECT_FALSE(untouched.GetFont());
}

TEST_F(GraphicsSaveTest, AFontNameThatLeavesTheFontsFolderGetsNoFont) {
    for (const char* name : {"..", "..\\..\\Secret", "Fonts/Other", ""}) {
        Graphics source;
        Core::MemoryFile file;
        source.Save(&file);
        // Replace the trailing empty name with the hostile one.
        std::vector<char> bytes(file.GetBuffer().GetData(), file.GetBuffer().GetData() + file.GetBuffer().GetSize() - 4);
        Core::MemoryFile stream;
        stream.Write(bytes.data(), static_cast<int>(bytes.size()));
        stream << Core::String(name);
        Graphics loaded;
        loaded.SetFont(cache_.GetFont(GUI::GetFontPath("DefaultFont")));
        Core::MemoryFile in(stream.GetBuffer().GetData(), static_cast<int>(stream.GetBuffer().GetSize()));
        loaded.Load(&in);
        // Each name still reads cleanly but gives no font, clearing the one set before the load.
        EXPECT_FALSE(in.Failed()) << name;
        EXPECT_FALSE(loaded.GetFont()) << name;
    }
    // Only the default font was ever loaded into the cache.
    EXPECT_EQ(cache_.GetCount(), 1u);
}

} // namespace
