#include "RendererTestFiles.h"

#include "Renderer_Surface.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Renderer::Surface;
using RendererTest::ScratchFolder;
using RendererTest::TestImage;

using Rgba = std::array<int, 4>;

// Column x of row y, row 0 being the surface's first (the image's bottom) row.
Rgba PixelAt(const Surface& surface, int x, int y) {
    const unsigned char* const p = surface.GetPixels() + (y * surface.GetWidth() + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

bool IsFallbackPattern(const Surface& surface) {
    return surface.GetWidth() == 256 && surface.GetHeight() == 256 && surface.GetPitch() == 1024 &&
           surface.GetFormat() == 0 && PixelAt(surface, 5, 3) == (Rgba{6, 6, 6, 255}) &&
           PixelAt(surface, 255, 0) == (Rgba{255, 255, 255, 255}) && PixelAt(surface, 9, 9) == (Rgba{0, 0, 0, 255});
}

TEST(Surface, BlankSurfaceIsZeroedWithTightRows) {
    const Core::Pointer<Surface> surface(new Surface(3, 2, 5));
    EXPECT_EQ(surface->GetFormat(), 5);
    EXPECT_EQ(surface->GetPitch(), 12);
    for (int i = 0; i < 3 * 2 * 4; ++i) EXPECT_EQ(surface->GetPixels()[i], 0);
}

TEST(Surface, WhatCannotBeReadGivesTheGreyPattern) {
    const Core::String names[] = {"", TestImage("Missing.png"), TestImage("Missing.raw"),
                                  // ".jpeg" is not a decoded ending: the JPEG is read as a raw file.
                                  TestImage("Grey.jpeg")};
    for (const Core::String& name : names) {
        const Core::Pointer<Surface> surface(new Surface(name));
        EXPECT_TRUE(IsFallbackPattern(*surface)) << name;
    }
}

TEST(Surface, DecodedImagesStartWithTheBottomRowWhateverTheEndingsCase) {
    // Row y of the image (from the top) is (60 y + 10, 5 x + 1, 100, 255).
    for (const char* name : {"Rows.png", "MixedCase.Png", "Rows.bmp"}) {
        const Core::Pointer<Surface> surface(new Surface(TestImage(name)));
        ASSERT_EQ(surface->GetWidth(), 2) << name;
        ASSERT_EQ(surface->GetHeight(), 4) << name;
        EXPECT_EQ(surface->GetPitch(), 8);
        for (int row = 0; row < 4; ++row) {
            const int imageRow = 3 - row;
            EXPECT_EQ(PixelAt(*surface, 1, row), (Rgba{60 * imageRow + 10, 6, 100, 255})) << name << " row " << row;
        }
    }
    const Core::Pointer<Surface> grey(new Surface(TestImage("Grey.jpg")));
    ASSERT_EQ(grey->GetWidth(), 8);
    EXPECT_EQ(PixelAt(*grey, 4, 4), (Rgba{200, 200, 200, 255}));
}

TEST(Surface, TransparentPixelsTakeTheColourOfVisibleNeighbours) {
    const Core::Pointer<Surface> two(new Surface(TestImage("TwoPixels.png")));
    EXPECT_EQ(PixelAt(*two, 0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(PixelAt(*two, 1, 0), (Rgba{10, 20, 30, 0}));

    // Nothing visible around any pixel: every colour stays. Image pixel (x, y) is (40 x, 90 y, 7, 0).
    const Core::Pointer<Surface> clear(new Surface(TestImage("Transparent.png")));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(*clear, x, 1 - y), (Rgba{40 * x, 90 * y, 7, 0}));
    }
}

TEST(Surface, BleedAveragesVisibleNeighboursTruncatedAndReadsOnlyTheSource) {
    // Top-down 3 x 2, rows 12 bytes apart; the middle of the top row is transparent.
    const unsigned char image[] = {0, 0, 0, 255,   9, 9, 9, 0,   1, 1, 1, 255,
                                   1, 1, 1, 255,   50, 60, 70, 0, 200, 0, 0, 0};
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 99;
    // Visible: (0,0,0), (1,1,1), (1,1,1): 2 / 3 truncates to 0.
    Surface::BleedTransparentPixel(image, 3, 2, 12, 1, 0, r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{0, 0, 0, 0}));
    // The bottom-right corner sees (9,9,9,0) and (50,60,70,0) as invisible, (1,1,1) as visible.
    Surface::BleedTransparentPixel(image, 3, 2, 12, 2, 1, r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{1, 1, 1, 0}));

    // One row: nothing above or below exists.
    const unsigned char strip[] = {30, 60, 90, 255, 0, 0, 0, 0, 10, 20, 30, 255};
    Surface::BleedTransparentPixel(strip, 3, 1, 12, 1, 0, r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{20, 40, 60, 0}));
    // No visible neighbour: the pixel itself, alpha included.
    const unsigned char lonely[] = {5, 6, 7, 0};
    Surface::BleedTransparentPixel(lonely, 1, 1, 4, 0, 0, r, g, b, a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{5, 6, 7, 0}));
}

TEST(Surface, RawFilesKeepTheirRowsFormatAndPitch) {
    // Image pixel (x, y from the top) is (80 x, 80 y, 33, 255); the file stores the bottom row first.
    const Core::Pointer<Surface> raw(new Surface(TestImage("Raw3x3.raw")));
    ASSERT_EQ(raw->GetWidth(), 3);
    ASSERT_EQ(raw->GetHeight(), 3);
    EXPECT_EQ(PixelAt(*raw, 2, 0), (Rgba{160, 160, 33, 255}));
    EXPECT_EQ(PixelAt(*raw, 1, 2), (Rgba{80, 0, 33, 255}));

    const Core::Pointer<Surface> odd(new Surface(TestImage("Raw2x1.dat")));
    EXPECT_EQ(odd->GetFormat(), 7);
    EXPECT_EQ(odd->GetPitch(), 99);
    EXPECT_EQ(PixelAt(*odd, 1, 0), (Rgba{2, 2, 3, 4}));

    // Bytes after the pixels are ignored.
    ScratchFolder folder;
    std::vector<unsigned char> longer = RendererTest::RawImage(0, 1, 1, 4, {1, 2, 3, 4});
    longer.insert(longer.end(), {9, 9, 9});
    const Core::Pointer<Surface> trailing(new Surface(folder.Write("Trailing.raw", longer)));
    EXPECT_EQ(PixelAt(*trailing, 0, 0), (Rgba{1, 2, 3, 4}));
}

TEST(Surface, CorruptFilesFallBackToThePattern) {
    using RendererTest::RawImage;
    const std::vector<unsigned char> png = RendererTest::ReadBytes(TestImage("Wide1280x720.png"));
    ASSERT_GT(png.size(), 100u);
    const std::vector<unsigned char> jpg = RendererTest::ReadBytes(TestImage("Grey.jpg"));
    std::vector<unsigned char> garbage(64, 0xAB);
    garbage[0] = 0x89;

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"Empty.png", {}},
        {"Empty.raw", {}},
        {"ShortHeader.raw", {1, 0, 0, 0, 2, 0, 0}},
        {"TruncatedHalf.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2)},
        {"TruncatedHeader.png", std::vector<unsigned char>(png.begin(), png.begin() + 20)},
        {"Truncated.jpg", std::vector<unsigned char>(jpg.begin(), jpg.begin() + jpg.size() / 2)},
        {"Garbage.png", garbage},
        // A header promising more pixels than the file holds.
        {"Short.raw", RawImage(0, 3, 3, 12, std::vector<unsigned char>(20, 7))},
        {"Huge.raw", RawImage(0, 0x7FFFFFFF, 0x7FFFFFFF, 0, std::vector<unsigned char>(16, 7))},
        {"Wide.raw", RawImage(0, 20000, 1, 0, std::vector<unsigned char>(80000, 7))},
        {"Negative.raw", RawImage(0, -4, 4, 16, std::vector<unsigned char>(64, 7))},
        {"ZeroWide.raw", RawImage(0, 0, 4, 0, {})},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Core::Pointer<Surface> surface(new Surface(folder.Write(c.name, c.bytes)));
        EXPECT_TRUE(IsFallbackPattern(*surface)) << c.name;
    }
}

} // namespace
