/*
 * Tests the plain and textured rectangles. Rectangles are (left, bottom, width, height), with
 * right = left + width and top = bottom + height. The tests cover Intersect and IsInside on edges,
 * how ClipTRectangle moves texture coordinates with the clipped area, the byte layout and round
 * trip of the stream operators, and the Lua bindings. In the Lua tests, rectangles pushed as
 * globals are changed in place by script calls.
 */
#include "Core_File.h"
#include "Gui_NRectangle.h"
#include "Gui_Size.h"
#include "Gui_TRectangle.h"

#include "GuiScriptTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using GUI::NRectangle;
using GUI::TRectangle;

// Intersect writes the overlap even when it returns false; a shared edge gives a zero size and
// disjoint rectangles a negative one.
TEST(RectangleTest, IntersectWritesTheOverlapAndTellsWhetherItIsValid) {
    struct Case {
        NRectangle a, b;
        NRectangle out;
        bool valid;
    };
    // First case: x runs from max(0, 5) = 5 to min(10, 15) = 10, giving width 5. y runs from 2 to
    // min(10, 6) = 6, giving height 4.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 2, 10, 4}, {5, 2, 5, 4}, true},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},     // contained
        {{0, 0, 10, 10}, {9, 9, 5, 5}, {9, 9, 1, 1}, true},     // one pixel of overlap
        {{0, 0, 10, 10}, {10, 0, 5, 10}, {10, 0, 0, 10}, false}, // shared edge only
        {{0, 0, 10, 10}, {0, 10, 10, 5}, {0, 10, 10, 0}, false},
        {{0, 0, 10, 10}, {15, 20, 5, 5}, {15, 20, -5, -10}, false}, // disjoint: negative sizes
        {{0, 0, 10, 10}, {9.5f, 0, 5, 10}, {9.5f, 0, 0.5f, 10}, false}, // half a pixel is not valid
    };
    for (const Case& c : cases) {
        // The -1 start shows any case that leaves out unwritten.
        NRectangle out(-1, -1, -1, -1);
        EXPECT_EQ(GUI::Intersect(out, c.a, c.b), c.valid);
        EXPECT_TRUE(out.HasSameArea(c.out)) << out.left << " " << out.bottom << " " << out.width << " " << out.height;
    }
}

TEST(RectangleTest, IsInsideIncludesEveryEdge) {
    const NRectangle r(10, 20, 30, 40);
    struct Case {
        float x, y;
        bool inside;
    };
    // (40, 60) is the far corner, with right = 10 + 30 and top = 20 + 40; points a thousandth
    // outside any edge fail.
    const Case cases[] = {
        {10, 20, true},  {40, 60, true},   {40, 30, true},   {25, 60, true},
        {40.001f, 30, false}, {25, 60.001f, false}, {9.999f, 30, false}, {25, 19.999f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.IsInside(c.x, c.y), c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(r.GetRight(), 40.0f);
    EXPECT_EQ(r.GetTop(), 60.0f);
}

TEST(RectangleTest, ClippingMovesTextureCoordinatesAlongMirroredOrNot) {
    // u, v of corners 0 to 3 before and after clipping.
    struct Case {
        const char* what;
        float before[8];
        NRectangle clip;
        NRectangle area;
        float after[8];
    };
    // Clipping x 0..100 at 50 keeps the right half, so the left corners' u moves to 0.5 whether u
    // runs 0 to 1 or 1 to 0. In the third case, a bottom of 15 on height 20 keeps 5 / 20 = 0.25 of
    // v.
    const Case cases[] = {
        {"right half", {0, 0, 1, 0, 1, 1, 0, 1}, {50, -10, 100, 100}, {50, 0, 50, 20}, {0.5f, 0, 1, 0, 1, 1, 0.5f, 1}},
        {"right half mirrored", {1, 0, 0, 0, 0, 1, 1, 1}, {50, -10, 100, 100}, {50, 0, 50, 20}, {0.5f, 0, 0, 0, 0, 1, 0.5f, 1}},
        {"top quarter, flipped vertically", {0, 1, 1, 1, 1, 0, 0, 0}, {0, 15, 100, 100}, {0, 15, 100, 5},
         {0, 0.25f, 1, 0.25f, 1, 0, 0, 0}},
        {"left quarter and bottom half", {0, 0, 1, 0, 1, 1, 0, 1}, {-5, -5, 30, 15}, {0, 0, 25, 10},
         {0, 0, 0.25f, 0, 0.25f, 0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        TRectangle source(0, 0, 100, 20);
        for (int k = 0; k < 4; ++k) source.SetTexCoord(k, c.before[2 * k], c.before[2 * k + 1]);
        TRectangle out;
        ASSERT_TRUE(GUI::ClipTRectangle(out, source, c.clip)) << c.what;
        EXPECT_TRUE(out.HasSameArea(c.area)) << c.what;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(out.texCoords[k].x, c.after[2 * k], 0.0005f) << c.what << " corner " << k;
            EXPECT_NEAR(out.texCoords[k].y, c.after[2 * k + 1], 0.0005f) << c.what << " corner " << k;
        }
        // The source itself may receive the result.
        ASSERT_TRUE(GUI::ClipTRectangle(source, source, c.clip));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(source.texCoords[k], out.texCoords[k]) << c.what;
    }

    // The clip starts at x 10, the source's right edge, so there is no overlap, the call returns
    // false and untouched keeps its area.
    TRectangle untouched(1, 2, 3, 4);
    EXPECT_FALSE(GUI::ClipTRectangle(untouched, TRectangle(0, 0, 10, 10), NRectangle(10, 0, 5, 5)));
    EXPECT_TRUE(untouched.HasSameArea(NRectangle(1, 2, 3, 4)));
}

TEST(RectangleTest, StreamsKeepEveryFloatBitForBit) {
    TRectangle t(1.25f, -2.5f, 3.0e-8f, 1.0e20f);
    for (int k = 0; k < 4; ++k) t.SetTexCoord(k, 0.1f * static_cast<float>(k), -0.3f * static_cast<float>(k) + 0.7f);
    const NRectangle n(5.5f, 6.5f, 7.5f, 8.5f);
    Core::MemoryFile file;
    file << n;
    // Four 4-byte floats make 16 bytes. The textured rectangle adds four floats and four u, v
    // pairs, 48 more, for 64.
    EXPECT_EQ(file.GetBuffer().GetSize(), 16u);
    file << t;
    EXPECT_EQ(file.GetBuffer().GetSize(), 64u);
    // Little-endian floats in field order: left of the first rectangle is 5.5.
    const unsigned char golden[4] = {0x00, 0x00, 0xB0, 0x40};
    EXPECT_EQ(std::memcmp(file.GetBuffer().GetData(), golden, 4), 0);

    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    NRectangle n2;
    TRectangle t2;
    in >> n2 >> t2;
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(n2.HasSameArea(n));
    // The memcmp compares bits, so the tiny 3.0e-8 and the huge 1.0e20 must come back exactly.
    EXPECT_EQ(std::memcmp(&t2.left, &t.left, sizeof(float) * 4), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t2.texCoords[k], t.texCoords[k]);

    // A record cut short leaves the rectangle as it was.
    Core::MemoryFile cut(file.GetBuffer().GetData() + 16, 47);
    TRectangle kept(9, 9, 9, 9);
    cut >> kept;
    EXPECT_TRUE(cut.Failed());
    EXPECT_TRUE(kept.HasSameArea(NRectangle(9, 9, 9, 9)));
    // The texture coordinates keep their defaults too, so corner 1 stays (1, 0).
    EXPECT_EQ(kept.texCoords[1], Math::Point2D(1.0f, 0.0f));
}

class RectangleScriptTest : public GuiScriptTest {
protected:
    void SetUp() override {
        GuiScriptTest::SetUp();
        // The bindings make result tables through the script's CreateSize and CreatePoint.
        // CreateSize tags its table so a test can see that it was used.
        ASSERT_EQ(Run("function CreateSize() return {kind = 'size'} end\n"
                      "function CreatePoint() return {} end"),
                  "");
        // Each push leaves one value. The globals r and t refer to the fixture's own rectangles,
        // so script changes show in rect.
        ASSERT_EQ(rect.PushToLua(L), 1);
        lua_setglobal(L, "r");
        ASSERT_EQ(textured.PushToLua(L), 1);
        lua_setglobal(L, "t");
    }
    NRectangle rect{10, 20, 30, 40};
    TRectangle textured{0, 0, 5, 5};
};

TEST_F(RectangleScriptTest, MethodsWorkOnTheRectangleInPlace) {
    EXPECT_EQ(Number("return r:GetRight() + r:GetTop()"), 100.0);
    // Translate(1, 2) moves (10, 20) to (11, 22), giving 11 * 100 + 22 = 1122.
    EXPECT_EQ(Number("r:Translate(1, 2) return r:GetLeft() * 100 + r:GetBottom()"), 1122.0);
    EXPECT_EQ(rect.left, 11.0f);
    EXPECT_EQ(Number("local p = CreatePoint() p.X = 3 p.Y = 4 r:SetPosition(p) local q = r:GetPosition() "
                     "return q.X * 10 + q.Y"),
              34.0);
    EXPECT_EQ(Number("r:SetSize({Width = 7, Height = 8}) local s = r:GetSize() "
                     "return (s.kind == 'size' and 1000 or 0) + s.Width * 10 + s.Height"),
              1078.0);
    // After the calls above, r sits at (3, 4) with size 7 x 8, so (10, 12) is its top-right
    // corner.
    EXPECT_EQ(Number("return r:IsInside(10, 12) and 1 or 0"), 1.0); // the top-right corner
    // A width of 0.5 is under one pixel, so the rectangle is not valid.
    EXPECT_EQ(Number("r:SetWidth(0.5) return r:IsValid() and 1 or 0"), 0.0);
    // A textured rectangle is an "NRectangle" too.
    EXPECT_EQ(Number("return t:GetWidth()"), 5.0);
    EXPECT_EQ(Number("r:LuaZeroize() return r:GetLeft() + r:GetBottom() + r:GetWidth() + r:GetHeight()"), 0.0);
}

TEST_F(RectangleScriptTest, MissingOrWrongArgumentsGiveNoResultOrAnError) {
    // Too few or mistyped arguments return no results and leave rect at (10, 20, 30, 40).
    EXPECT_EQ(Results("return r:IsInside(1)"), 0);
    EXPECT_EQ(Results("return r:Intersect(r)"), 0);
    EXPECT_EQ(Results("return r:Intersect(r, 5)"), 0);
    EXPECT_EQ(Results("return r:Translate(1)"), 0);
    EXPECT_TRUE(rect.HasSameArea(NRectangle(10, 20, 30, 40)));
    // A plain number where a size table is expected leaves width plus height at 0.
    EXPECT_EQ(Number("r:SetSize(5) return r:GetWidth() + r:GetHeight()"), 0.0);
    // A string where a number is needed raises a script error, which Run returns as text.
    EXPECT_NE(Run("r:SetLeft('x')"), "");
    EXPECT_NE(Run("r:SetSize({Width = 'wide', Height = 1})"), "");
}

TEST_F(RectangleScriptTest, IntersectHandsTheScriptItsOwnRectangleValidOrNot) {
    // The result takes r's left 10 and a width of t's right 5 minus 10, which is -5: 10 * 1000 - 5
    // * 10 + 0 = 9950.
    EXPECT_EQ(Number("local o = r:Intersect(r, t) return o:GetLeft() * 1000 + o:GetWidth() * 10 + "
                     "(o:IsValid() and 1 or 0)"),
              10000.0 - 50.0); // left 10, width 5 - 10, not valid
    // Moving the result and collecting garbage leave r's left at 10, so the result is a separate
    // rectangle held by the script.
    EXPECT_EQ(Number("local o = r:Intersect(r, r) o:Translate(100, 0) collectgarbage() return r:GetLeft()"), 10.0);
}

} // namespace
