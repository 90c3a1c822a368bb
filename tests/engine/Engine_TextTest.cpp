#include "DrawableTestSupport.h"
#include "Engine_BitmapFont.h"
#include "Engine_Text.h"

// The renderer tests' scratch folder holds the test font's metrics.
#include "../renderer/RendererTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Engine::Text;

constexpr float kTolerance = 0.0005f;
constexpr int kQuad = Text::kVerticesPerCharacter;

// Metrics of a font with 16-pixel cells and lines of 20 pixels: the space advances 6; 'A'
// advances 12 and sits 1.5 left of the pen with spacing 1; 'B' advances 11 with spacing 2.
std::vector<unsigned char> TestMetrics() {
    std::vector<unsigned char> out;
    const auto put = [&out](const void* data, std::size_t size) {
        const auto* const bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    const std::int32_t header[9] = {0 /* name length */, 0, 2, 0, 16, 0, 4, 20, 0};
    put(header, sizeof(header));
    for (int character = 32; character < 128; ++character) {
        const std::int32_t advance = character == ' ' ? 6 : character == 'A' ? 12 : character == 'B' ? 11 : 10;
        const std::int32_t spacing = character == 'B' ? 2 : 1;
        const float xOffset = character == 'A' ? 1.5f : 0.0f;
        const std::uint16_t code = static_cast<std::uint16_t>(character);
        const std::int32_t fields[5] = {8, advance, 8, 0, 0}; // width, advance, height, unused
        put(&code, 2);
        put(fields, sizeof(fields));
        put(&xOffset, 4);
        put(&spacing, 4);
        const std::int32_t yOffset = 0;
        put(&yOffset, 4);
    }
    return out;
}

class TextTest : public DrawableTest::DrawableScene {
protected:
    TextTest() {
        folder_.Write("Test.fbf", TestMetrics());
        font_ = new Engine::BitmapFont(folder_.EnginePath("Test"));
    }

    Core::Pointer<Text> AddText(const char* string, float x, float y) {
        const Core::Pointer<Text> text(new Text(string, false));
        text->SetFont(font_);
        AddHolder(x, y, 0.0f)->AddChild(text);
        scene_->UpdateAll(0.0f);
        return text;
    }

    RendererTest::ScratchFolder folder_;
    Core::Pointer<Engine::BitmapFont> font_;
};

TEST_F(TextTest, LaysOutOneQuadOfSixVerticesPerCharacter) {
    ASSERT_TRUE(font_->HasMetrics());
    // Each drawn character: its index and the lower-left corner of its quad.
    struct Glyph {
        int index;
        float left, bottom;
    };
    struct Case {
        const char* text;
        std::vector<Glyph> glyphs; // every other character is six empty vertices
    };
    const Case cases[] = {
        // The first glyph of a line moves left by its exact offset, later ones by it rounded up;
        // the pen takes the spacing back after a glyph and adds it before the next.
        {"AB", {{0, -1.5f, 0.0f}, {1, 13.0f, 0.0f}}},
        {"AA", {{0, -1.5f, 0.0f}, {1, 10.0f, 0.0f}}},
        {"A\nA", {{0, -1.5f, 0.0f}, {2, -1.5f, -20.0f}}},
        {"A\rA", {{0, -1.5f, 0.0f}, {2, 10.0f, 0.0f}}},
        {" A", {{1, 5.0f, 0.0f}}},
        {"\tA", {{1, 23.0f, 0.0f}}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        const Core::Pointer<Text> text = AddText(c.text, 0.0f, 0.0f);
        text->RenderSelf();
        const Engine::Mesh& mesh = *text->GetMesh();
        const int count = static_cast<int>(std::strlen(c.text)) * kQuad;
        ASSERT_EQ(mesh.GetPositionCount(), count) << c.text;
        EXPECT_EQ(mesh.GetTexCoordCount(), count) << c.text;
        ASSERT_EQ(mesh.GetSubsetCount(), 1) << c.text;
        EXPECT_EQ(mesh.GetSubset(0).firstIndex, 0) << c.text;
        EXPECT_EQ(mesh.GetSubset(0).lastIndex, count - 1) << c.text;
        for (int i = 0; i < static_cast<int>(std::strlen(c.text)); ++i) {
            const Glyph* drawn = nullptr;
            for (const Glyph& g : c.glyphs) drawn = g.index == i ? &g : drawn;
            for (int v = 0; v < kQuad; ++v) {
                const Math::Vector3D p = mesh.GetPosition(i * kQuad + v);
                if (drawn == nullptr) {
                    EXPECT_EQ(p, Math::Vector3D(0.0f, 0.0f, 0.0f)) << c.text << " " << i;
                    EXPECT_EQ(mesh.GetTexCoord(i * kQuad + v), Math::Point2D(0.0f, 0.0f)) << c.text << " " << i;
                    continue;
                }
                // q0, q1, q2, q2, q3, q0 of a 16-pixel cell.
                const float dx[kQuad] = {0, 16, 16, 16, 0, 0};
                const float dy[kQuad] = {0, 0, 16, 16, 16, 0};
                EXPECT_NEAR(p.x, drawn->left + dx[v], kTolerance) << c.text << " " << i << " " << v;
                EXPECT_NEAR(p.y, drawn->bottom + dy[v], kTolerance) << c.text << " " << i << " " << v;
            }
        }
    }
    // The glyph's texture coordinates t0, t1, t2, t2, t3, t0.
    const Core::Pointer<Text> text = AddText("B", 0.0f, 0.0f);
    text->RenderSelf();
    float t[8] = {};
    font_->GetGlyphTexCoords('B', t);
    const int order[kQuad] = {0, 1, 2, 2, 3, 0};
    for (int v = 0; v < kQuad; ++v) {
        EXPECT_EQ(text->GetMesh()->GetTexCoord(v), Math::Point2D(t[2 * order[v]], t[2 * order[v] + 1])) << v;
    }
}

TEST_F(TextTest, SubmitsOneItemWhenVisibleInViewAndDrawable) {
    SetPass(0, 1);
    const Core::Pointer<Text> shown = AddText("AB", 100.0f, 50.0f);
    shown->color = Math::Color(0.25f, 0.5f, 0.75f, 0.0f);
    shown->opacity = 0.5f;
    AddText("", 0.0f, 0.0f);
    AddText("A", 3000.0f, 0.0f);                // outside the view
    AddText("A", 0.0f, 0.0f)->noCull = true;     // never drawn by its node
    AddText("A", 0.0f, 0.0f)->SetVisible(false, false);
    AddText("A", 0.0f, 0.0f)->SetFont(nullptr); // no font: nothing to lay out
    AddText("A", 3000.0f, 0.0f)->hudObject = true;
    LookFrom(500.0f);

    scene_->Draw(&scene_->frustum);
    ASSERT_EQ(Queue().GetDepthSortedItems().size(), 1u);
    EXPECT_EQ(Queue().GetOverlayItems().size(), 1u);
    const Engine::RenderItem& item = Queue().GetDepthSortedItems()[0];
    EXPECT_EQ(item.mesh, shown->GetMesh());
    EXPECT_EQ(item.effect, shown->GetEffect());
    EXPECT_EQ(item.effect->GetTexture(1), font_->GetTexture());
    EXPECT_EQ(item.color, Math::Color(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(item.worldMatrix.m[12], 100.0f);
    EXPECT_EQ(item.worldMatrix.m[13], 50.0f);
    EXPECT_EQ(item.subset, 0);
}

TEST_F(TextTest, ClonesShareFontAndEffectAndStreamsKeepEveryField) {
    const Core::Pointer<Text> text(new Text("Score", true));
    text->SetFont(new Engine::BitmapFont("")); // the default font, below the executable
    text->SetName("score");
    text->color = Math::Color(0.1f, 0.2f, 0.3f, 0.4f);
    text->opacity = 0.5f;
    text->auxPoint = Math::Point2D(3.0f, 4.0f);
    text->auxPoints.push_back(Math::Point2D(1.0f, 1.0f));
    text->auxInt1 = 7;
    text->auxInt2 = -8;
    text->auxFloat = 2.5f;
    text->auxInt3 = 9;

    const Core::Pointer<Text> copy(text->Clone());
    EXPECT_EQ(copy->GetFont(), text->GetFont());
    EXPECT_EQ(copy->GetEffect(), text->GetEffect());
    EXPECT_NE(copy->GetMesh(), text->GetMesh());
    EXPECT_EQ(copy->GetMesh()->GetSubset(0).lastIndex, 29);
    EXPECT_TRUE(copy->auxPoints.empty());
    EXPECT_EQ(copy->auxInt2, -8);

    const Core::Pointer<Text> loaded = DrawableTest::RoundTrip(text.Get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetText(), "Score");
    EXPECT_EQ(loaded->GetName(), "score");
    ASSERT_TRUE(loaded->GetFont());
    EXPECT_NE(loaded->GetFont(), text->GetFont()); // its own font, not the cache's
    EXPECT_EQ(loaded->GetFont()->GetPath(), Engine::BitmapFont::GetDefaultFontPath());
    EXPECT_EQ(loaded->color, text->color);
    EXPECT_EQ(loaded->opacity, 0.5f);
    EXPECT_EQ(loaded->auxPoint.x, 3.0f);
    EXPECT_EQ(loaded->auxPoint.y, 4.0f);
    EXPECT_TRUE(loaded->noCull);
    EXPECT_EQ(loaded->auxInt1, 7);
    EXPECT_EQ(loaded->auxInt2, -8);
    EXPECT_EQ(loaded->auxFloat, 2.5f);
    EXPECT_EQ(loaded->auxInt3, 9);
    EXPECT_TRUE(loaded->auxPoints.empty());

    // A font outside the executable's directory is not opened: the text loads without one.
    text->SetFont(font_);
    const Core::Pointer<Text> refused = DrawableTest::RoundTrip(text.Get());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->GetFont());
    EXPECT_EQ(refused->auxInt3, 9);
    refused->noCull = false;
    refused->RenderSelf();
    EXPECT_EQ(Queue().GetDepthSortedItems().size(), 0u);

    const Core::Pointer<Core::Object> byName(Core::ClassRegistry::Create("Engine::Text"));
    Text* const empty = dynamic_cast<Text*>(byName.Get());
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->GetClassName(), "Engine::Text");
    EXPECT_TRUE(empty->GetText().empty());
    EXPECT_FALSE(empty->noCull);
}

} // namespace
